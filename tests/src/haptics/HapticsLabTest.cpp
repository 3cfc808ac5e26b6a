/*
 * Drives the haptics lab panel with a simulated finger and compares its fields and drawn controls
 * with the vibrations recorded by AndroidVibrator. A tap starts from the rectangle of a button in
 * the last drawn frame, so a frame must pass before a new or changed panel can be touched. Boot()
 * prepares the screen, touch device, vibrator and provider, and Lab() then adds the panel. The
 * tests cover limits, scaling, one press per touch, loops and edits to the settings asset.
 */
#include "haptics/HapticsLab.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/DataPaths.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"
#include "engine/services/AndroidVibrator.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "haptics/Haptics.h"
#include "haptics/HapticsSettings.h"
#include "haptics/MobileHapticsProvider.h"
#include "support/EngineTest.h"

namespace {

using Corvane::Haptics;
using Corvane::HapticsLab;
using engine::GUI;
using engine::GUIControl;
using Kind = engine::Vibration::Kind;

class HapticsLabTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Boot();
  }
  // Kept apart from SetUp() so that a test can call Restart(), choose another assets folder and
  // boot again. The vibrator has to be installed before the provider, whose Install() probes it
  // once.
  void Boot() {
    engine::Screen::SetResolution(1920, 1080);
    touch = engine::input::InputSystem::AddDevice<engine::input::Touchscreen>();
    engine::AndroidVibrator::Install({34, true, true, false});
    Corvane::MobileHapticsProvider::Install();
  }
  HapticsLab* Lab(bool alwaysShow = true) {
    lab = engine::GameObject::Create("Haptics Lab")->AddComponent<HapticsLab>();
    lab->alwaysShow = alwaysShow;
    // Draws the first frame with alwaysShow already set; without it Drawn() would have no buttons
    // to find.
    harness.Step();
    return lab;
  }
  /// The button drawn last frame with that text, or null.
  static const GUIControl* Drawn(const std::string& text) {
    for (const GUIControl& c : GUI::drawn())
      if (c.kind == GUIControl::Kind::Button && c.text == text) return &c;
    return nullptr;
  }
  /// Puts a finger on the button for `frames` frames, then lifts it for one.
  void Tap(const std::string& text, int frames = 1) {
    const GUIControl* button = Drawn(text);
    ASSERT_NE(button, nullptr) << text;
    const engine::Vector2 centre = button->rect.center();
    // The rectangle is unscaled and counts y from the top, while touches count from the bottom. On
    // a 2160 pixel screen at scale 2.4, a centre y of 20 becomes 2160 - 48 = 2112.
    const float y = static_cast<float>(engine::Screen::height()) - centre.y * button->scale;
    touch->SetTouch(0, true, {centre.x * button->scale, y});
    for (int i = 0; i < frames; ++i) harness.Step();
    touch->SetTouch(0, false);
    // The frame with the finger lifted ends this press, so the next Tap() counts as a new one.
    harness.Step();
  }
  // Returns the list by value, so an element needed later must be copied out; a reference into the
  // temporary would dangle.
  static std::vector<engine::Vibration> Sent() { return engine::AndroidVibrator::Vibrations(); }

  engine::input::Touchscreen* touch = nullptr;
  HapticsLab* lab = nullptr;
};

TEST_F(HapticsLabTest, InAReleaseBuildNothingIsDrawnAndNothingFires) {
  Lab(false);
  EXPECT_TRUE(GUI::drawn().empty());
  // 1050 from the bottom is 30 pixels below the top edge of the 1080 pixel screen.
  touch->SetTouch(0, true, {20, 1050});  // where "Hide" and "Lab" would be
  harness.Step();
  EXPECT_TRUE(lab->open);
  EXPECT_TRUE(GUI::drawn().empty());
}

TEST_F(HapticsLabTest, RawButtonsStepWithinTheirLimitsAndPlay) {
  Lab();
  struct Case {
    const char* button;
    int startMs, startAmplitude;
    int ms, amplitude;
  };
  // The stepping rows start close to a limit: 3 - 5 stops at 1, 498 + 5 at 500, 5 - 10 at 1 and
  // 250 + 10 at 255.
  const Case cases[] = {
      {"-5", 3, 128, 1, 128},   {"+5", 498, 128, 500, 128}, {"20 ms", 50, 128, 20, 128},
      {"-10", 50, 5, 50, 1},    {"+10", 50, 250, 50, 255},  {"@80", 50, 128, 50, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    lab->durationMs = c.startMs;
    lab->amplitude = c.startAmplitude;
    harness.Step();
    Tap(c.button);
    EXPECT_EQ(lab->durationMs, c.ms);
    EXPECT_EQ(lab->amplitude, c.amplitude);
  }
  const GUIControl* raw = nullptr;
  for (const GUIControl& c : GUI::drawn())
    if (c.text.starts_with("Raw: ")) raw = &c;
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->text, "Raw: 50 ms @ 80");

  // Drops what the taps above sent, so the count of one belongs to "One-shot" alone.
  engine::AndroidVibrator::ClearVibrations();
  Tap("One-shot");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].kind, Kind::OneShot);
  EXPECT_EQ(lab->last, "one-shot 50 ms @ 80");
}

TEST_F(HapticsLabTest, AHeldFingerFiresOneButtonOnItsFirstFrame) {
  Lab();
  lab->durationMs = 50;
  // Thirty frames of contact add 5 once; a repeat on each frame would add 150.
  Tap("+5", 30);
  EXPECT_EQ(lab->durationMs, 55);
}

TEST_F(HapticsLabTest, ButtonsFollowTheScaleOnTallScreens) {
  engine::Screen::SetResolution(3840, 2160);
  Lab();
  EXPECT_FLOAT_EQ(lab->scale(), 2.4f);
  ASSERT_NE(Drawn("Hide"), nullptr);
  EXPECT_FLOAT_EQ(Drawn("Hide")->scale, 2.4f);
  Tap("Hide");
  EXPECT_FALSE(lab->open);
  ASSERT_NE(Drawn("Lab"), nullptr);
  EXPECT_EQ(GUI::drawn().size(), 1u) << "closed, only the button that opens it";
  Tap("Lab");
  EXPECT_TRUE(lab->open);
}

TEST_F(HapticsLabTest, EffectsPlayAtTheirStrength) {
  Lab();
  Tap("Tick");
  EXPECT_EQ(lab->last, "Tick ×1.00");
  ASSERT_EQ(Sent().size(), 1u);
  // Lets the first tick run out, so the weaker one is sent at once instead of waiting behind it.
  harness.StepSeconds(0.5f);
  Tap("Tick ×0.1");
  EXPECT_EQ(lab->last, "Tick ×0.10");
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_LT(Sent()[1].amplitudes.front(), Sent()[0].amplitudes.front());
}

TEST_F(HapticsLabTest, TheTestLoopRunsUntilStoppedAndARawShotGoesOverIt) {
  Lab();
  Tap("18 Hz");
  EXPECT_EQ(lab->last, "loop 18 Hz");
  harness.StepSeconds(0.2f);
  ASSERT_FALSE(Sent().empty());
  // repeat is the index in the timings where the cycle starts again; -1 means play once.
  EXPECT_EQ(Sent().back().repeat, 0) << "the loop repeats";

  engine::AndroidVibrator::ClearVibrations();
  Tap("One-shot");
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent()[0].kind, Kind::Waveform) << "over a running loop, not a one-shot";
  EXPECT_GE(Sent()[0].repeat, 0) << "the loop's cycle follows the shot";

  Tap("Stop loop");
  EXPECT_FALSE(lab->loopOn);
  EXPECT_EQ(lab->last, "loop stopped");
  EXPECT_EQ(Sent().back().kind, Kind::Cancel);

  Tap("12 Hz");
  // Disabling the panel has to end its loop too, or the motor would keep running with no button
  // left to stop it.
  lab->SetEnabled(false);
  harness.Step();
  EXPECT_FALSE(lab->loopOn);
  EXPECT_EQ(Sent().back().kind, Kind::Cancel);
}

TEST_F(HapticsLabTest, WithoutASettingsAssetThereAreNoKnobs) {
  // An assets folder without the game's settings asset, from the start.
  Restart();
  engine::DataPaths::SetAssetsDir(dataDir());
  Boot();
  Lab();
  EXPECT_TRUE(lab->touchUsage);
  bool noAsset = false;
  for (const GUIControl& c : GUI::drawn()) noAsset = noAsset || c.text == "No HapticsSettings in Resources.";
  EXPECT_TRUE(noAsset);
  EXPECT_EQ(Drawn("-"), nullptr);
}

TEST_F(HapticsLabTest, KnobsEditTheTuningClearTheCacheAndReissueTheLoop) {
  {
    std::ofstream(dataDir() / "HapticsSettings.json") << R"({"androidTouchUsage":false})";
  }
  Restart();
  engine::DataPaths::SetAssetsDir(dataDir());
  Boot();
  Lab();
  EXPECT_FALSE(lab->touchUsage) << "taken from the asset";
  Tap("Touch usage: OFF");
  EXPECT_EQ(lab->last, "touch usage on");
  EXPECT_EQ(Corvane::MobileHapticsProvider::UsageName(), "touch");

  Tap("12 Hz");
  harness.StepSeconds(0.3f);
  const engine::Vibration loop = Sent().back();
  const size_t before = Sent().size();
  // Drawn() returns the first match, so of the knobs sharing this text only the first is changed.
  Tap("-");  // the first knob: gain
  harness.StepSeconds(0.2f);  // a restart waits for the running cycle's phase
  EXPECT_FLOAT_EQ(Haptics::Settings()->androidGain, 0.9f);
  EXPECT_EQ(lab->last, "tuning changed, cache cleared");
  ASSERT_GT(Sent().size(), before) << "the loop is issued again with the new gain";
  EXPECT_LT(Sent().back().amplitudes.front(), loop.amplitudes.front());
}

}  // namespace
