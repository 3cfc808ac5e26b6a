/*
 * Tests the Haptics front end with a RecordingProvider in place of a device, so each check reads
 * which plays, loops and stops got through. A play passes a minimum interval and, while the
 * provider is busy, waits in a single slot that the hidden runner empties later. Loop requests are
 * only collected until ApplyLoop() settles on one result for the frame, by priority. The later
 * tests load a settings asset from the test's data folder and check which effect an override, a
 * button trigger or the shipped asset ends up playing.
 */
#include "haptics/Haptics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLibrary.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"
#include "haptics/HapticTrigger.h"
#include "haptics/HapticsRunner.h"
#include "haptics/HapticsSettings.h"
#include "engine/data/Resources.h"
#include "engine/data/JsonUtility.h"
#include "haptics/IHapticsProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "src/haptics/RecordingProvider.h"

namespace {

using Corvane::HapticEffect;
using Corvane::HapticLibrary;
using Corvane::HapticLoop;
using Corvane::HapticPattern;
using Corvane::Haptics;
using Corvane::HapticSpec;

using test::RecordingProvider;

// The test and Haptics share the provider, so a test can set busySeconds before a play and read
// the recorded calls afterwards.
class HapticsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Haptics::SetProvider(provider);
  }
  std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
};

TEST_F(HapticsTest, TheVibrationPreferenceIsReadOnceAndAWriteHoldsForTheRun) {
  const struct {
    int stored;
    bool enabled;
  } table[] = {{0, false}, {1, true}, {2, false}};
  // Only a stored 1 switches vibration on; 0 and 2 both read as off. Restart() begins a new run,
  // so each row's first Enabled() reads the preference afresh, and the write that follows must not
  // change the answer.
  for (const auto& row : table) {
    SCOPED_TRACE(row.stored);
    Restart();
    engine::PlayerPrefs::SetInt("Vibration", row.stored);
    EXPECT_EQ(Haptics::Enabled(), row.enabled);
    engine::PlayerPrefs::SetInt("Vibration", 1 - row.stored);
    EXPECT_EQ(Haptics::Enabled(), row.enabled) << "read once per run";
  }
  engine::PlayerPrefs::SetInt("Vibration", 0);
  Haptics::SetEnabled(true);
  EXPECT_TRUE(Haptics::Enabled());
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibration", -1), 0) << "the preference is not written";
}

TEST_F(HapticsTest, WithoutAProviderEveryCallIsSilent) {
  Haptics::SetProvider(nullptr);
  Haptics::Click();
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Thud), 1);
  Haptics::SetLoop(HapticLoop(0.5f, 0.5f, 10));
  Haptics::ApplyLoop();
  Haptics::StopLoop(5);
  Haptics::Update();
  EXPECT_FALSE(Haptics::IsBusy());
  EXPECT_FALSE(Haptics::LoopActive());
  // Without a provider neither the play nor the loop request may create the runner object.
  EXPECT_FALSE(engine::GameObject::Find("Haptics Runner")) << "nothing to tick";
}

TEST_F(HapticsTest, TheMinimumIntervalDropsQuickRepeatsOfOneEffect) {
  Haptics::Tick();
  harness.Step(0.01f);
  Haptics::Tick();
  ASSERT_EQ(provider->plays.size(), 1u) << "10 ms after the first, inside the 0.03 s interval";
  // Now 40 ms after the first tick, since the dropped one does not restart the interval.
  harness.Step(0.03f);
  Haptics::Tick();
  EXPECT_EQ(provider->plays.size(), 2u);
  // Both calls fall in the same frame, so even a tiny interval would have dropped the second.
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Tick), 1);
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Tick), 1);
  EXPECT_EQ(provider->plays.size(), 4u) << "scaled plays have no minimum interval";
}

TEST_F(HapticsTest, PlaysWhileBusyWaitInOneSlotAndTheLatestWins) {
  // Click occupies the provider for 0.1 s. Thud, Success and Warning then take the slot in turn,
  // each pushing out the one before, so Warning alone is left when the time has passed at 0.05 +
  // 0.06 = 0.11 s.
  provider->busySeconds = 0.1f;
  Haptics::Click();
  Haptics::Thud();
  Haptics::Success();
  Haptics::Warning();
  EXPECT_TRUE(Haptics::IsBusy());
  harness.Step(0.05f);
  EXPECT_EQ(provider->plays.size(), 1u);
  harness.StepSeconds(0.06f);
  ASSERT_EQ(provider->plays.size(), 2u);
  EXPECT_EQ(provider->plays[1].pattern, "Warning");
  // A slot that was not emptied on playing would send Warning again here.
  harness.StepSeconds(0.3f);
  EXPECT_EQ(provider->plays.size(), 2u) << "played once";
}

/// A scene component that plays a success from its Update once asked.
class SuccessOnUpdate : public engine::MonoBehaviour {
 public:
  bool armed = false;
  void Update() override {
    if (armed) Haptics::Success();
    // Cleared in the same Update, so one arming gives one play.
    armed = false;
  }
};

// The runner must empty the slot after the scene's updates, so that a fresh play wins over an
// older deferred one. Were the order reversed, the waiting Thud would come out first and plays[1]
// would not be Success.
TEST_F(HapticsTest, ThisFramesPlaysGoBeforeTheDeferredOneAndTheRunnerIsHidden) {
  provider->busySeconds = 0.1f;
  Haptics::Click();
  Haptics::Thud();  // deferred: the runner is made now
  auto* runner = engine::GameObject::Find("Haptics Runner");
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->hideFlags, engine::HideFlags::HideInHierarchy | engine::HideFlags::DontSave);
  // Made after the runner, yet its Update comes first in the frame the busy time ends.
  auto* scene = engine::GameObject::Create("Scene")->AddComponent<SuccessOnUpdate>();
  harness.Step(0.05f);
  // Set between the two steps so that Success is asked for in the very frame that passes 0.1 s.
  scene->armed = true;
  harness.Step(0.06f);
  ASSERT_EQ(provider->plays.size(), 2u);
  EXPECT_EQ(provider->plays[1].pattern, "Success");
}

// A play leaving the slot is checked against the interval again, measured from the last play of
// that effect. With a busy time of 20 ms the repeat comes out after 21 ms, under the 30 ms
// interval, and is lost; with 50 ms it comes out after 51 ms and plays.
TEST_F(HapticsTest, ADeferredRepeatMeetsTheMinimumIntervalWhenItComesOut) {
  provider->busySeconds = 0.02f;
  Haptics::Tick();
  Haptics::Tick();
  harness.Step(0.021f);
  EXPECT_EQ(provider->plays.size(), 1u) << "out of the slot 21 ms after the first: dropped";

  // Steps past both the busy time and the interval, so the next part starts with an idle provider.
  // Clearing plays only empties the record.
  harness.Step(0.1f);
  provider->plays.clear();
  provider->busySeconds = 0.05f;
  Haptics::Tick();
  Haptics::Tick();
  harness.Step(0.051f);
  EXPECT_EQ(provider->plays.size(), 2u) << "51 ms later it plays";

  harness.Step(0.1f);
  provider->plays.clear();
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Tick), 1);
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Tick), 1);
  EXPECT_EQ(provider->plays.size(), 1u);
  harness.Step(0.051f);
  EXPECT_EQ(provider->plays.size(), 2u) << "a scaled repeat waits behind the busy time, then plays";
}

// The scale is held to 0..1: 1.7 becomes 1 and -1 becomes 0, and a play at strength 0 still
// reaches the provider. A custom spec multiplies its own strength by the scale, 0.5 × 0.5 = 0.25.
// The None spec sends nothing, which leaves three plays from four calls.
TEST_F(HapticsTest, ScaledPlaysClampTheScale) {
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Click), 1.7f);
  Haptics::Play(HapticSpec::Global(Haptics::Effect::Click), -1);
  Haptics::Play(HapticSpec::Custom(HapticLibrary::Pattern(Haptics::Effect::Thud), 0.5f), 0.5f);
  Haptics::Play(HapticSpec::None(), 1);
  ASSERT_EQ(provider->plays.size(), 3u);
  EXPECT_EQ(provider->plays[0].strength, 1);
  EXPECT_EQ(provider->plays[1].strength, 0);
  EXPECT_EQ(provider->plays[2].strength, 0.25f);
}

// One request in a row of the table below; level and hz are read for Set only.
struct LoopCall {
  enum { Set, Stop } kind;
  int priority;
  float level = 0.5f;
  float hz = 10;
};

// The highest priority wins and a tie goes to the later call, whether loop or stop. A stop bids
// only while a loop is running: with nothing to stop, its priority of 10 does not keep out a loop
// of priority 0. A loop with a rate of 0 counts as a stop.
TEST_F(HapticsTest, OneLoopDecisionPerFrameByPriority) {
  const struct {
    const char* name;
    bool running;
    std::vector<LoopCall> calls;
    int loops;  // provider SetLoop calls
    int stops;
    float level;
  } table[] = {
      {"highest wins", false, {{LoopCall::Set, 0, 0.1f}, {LoopCall::Set, 10, 0.2f}, {LoopCall::Set, 0, 0.3f}}, 1, 0, 0.2f},
      {"equal priorities: the later", false, {{LoopCall::Set, 5, 0.1f}, {LoopCall::Set, 5, 0.4f}}, 1, 0, 0.4f},
      {"a stop that outbids", true, {{LoopCall::Set, 0}, {LoopCall::Stop, 10}}, 0, 1, 0},
      {"a lone stop with nothing running", false, {{LoopCall::Stop, 10}, {LoopCall::Set, 0, 0.7f}}, 1, 0, 0.7f},
      {"rate 0 is a stop", true, {{LoopCall::Set, 0, 0.5f, 0}}, 0, 1, 0},
      {"a lower stop loses", true, {{LoopCall::Set, 10, 0.6f}, {LoopCall::Stop, 0}}, 1, 0, 0.6f},
      {"an equal stop after a loop: the stop", true, {{LoopCall::Set, 5, 0.6f}, {LoopCall::Stop, 5}}, 0, 1, 0},
      {"an equal loop after a stop: the loop", true, {{LoopCall::Stop, 5}, {LoopCall::Set, 5, 0.3f}}, 1, 0, 0.3f},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // Ends whatever the previous row left running, because the outcome of a stop depends on it.
    Haptics::StopLoopNow();
    if (row.running) {
      Haptics::SetLoop(HapticLoop(0.9f, 0.5f, 10));
      Haptics::ApplyLoop();
    }
    // Cleared after the starting loop was applied, so the counts cover this row's calls alone.
    provider->loops.clear();
    provider->stops = 0;
    for (const auto& call : row.calls) {
      if (call.kind == LoopCall::Set)
        Haptics::SetLoop(HapticLoop(call.level, 0.5f, call.hz), call.priority);
      else
        Haptics::StopLoop(call.priority);
    }
    Haptics::ApplyLoop();
    ASSERT_EQ(static_cast<int>(provider->loops.size()), row.loops);
    EXPECT_EQ(provider->stops, row.stops);
    if (row.loops) {
      EXPECT_EQ(provider->loops.back().level, row.level);
    }
    EXPECT_EQ(Haptics::LoopActive(), row.loops > 0);
  }
}

// A loop has to be set again within 0.25 s or the runner stops it. The age counts from the frame
// that handled the request, not from the call before it: the step to 0.1 s applies the loop, at
// 0.3 s its age is 0.2 s, and at 0.4 s it is 0.3 s and the loop ends.
TEST_F(HapticsTest, TheRunnerAppliesLoopsAndTheWatchdogEndsUnrenewedOnes) {
  Haptics::SetLoop(HapticLoop(0.5f, 0.5f, 10));
  harness.Step(0.1f);
  ASSERT_EQ(provider->loops.size(), 1u) << "applied by the runner after the frame's updates";
  ASSERT_TRUE(engine::GameObject::Find("Haptics Runner"));
  harness.Step(0.1f);
  harness.Step(0.1f);
  EXPECT_EQ(provider->stops, 0) << "0.2 s since it was last set";
  harness.Step(0.1f);
  EXPECT_EQ(provider->stops, 1) << "0.3 s exceeds the 0.25 s watchdog";
  EXPECT_FALSE(Haptics::LoopActive());
}

TEST_F(HapticsTest, SwitchingHapticsOffStopsTheLoopAndLaterRequestsAreStops) {
  Haptics::SetLoop(HapticLoop(0.5f, 0.5f, 10));
  Haptics::ApplyLoop();
  Haptics::SetEnabled(false);
  // The stop goes out inside SetEnabled(false), without waiting for ApplyLoop().
  EXPECT_EQ(provider->stops, 1);
  Haptics::SetLoop(HapticLoop(0.5f, 0.5f, 10));
  Haptics::ApplyLoop();
  Haptics::Click();
  // Still the one loop from before the switch; the later request added none.
  EXPECT_EQ(provider->loops.size(), 1u);
  EXPECT_TRUE(provider->plays.empty());
}

TEST_F(HapticsTest, TheRunnerStopsTheLoopWhenTheAppPauses) {
  Haptics::SetLoop(HapticLoop(0.5f, 0.5f, 10));
  // The runner is made on demand, so a loop must be requested before there is one to find.
  harness.Step();
  auto* runner = engine::GameObject::Find("Haptics Runner")->GetComponent<Corvane::HapticsRunner>();
  // false reports a return from pause, which must leave the loop alone.
  runner->OnApplicationPause(false);
  EXPECT_EQ(provider->stops, 0);
  runner->OnApplicationPause(true);
  EXPECT_EQ(provider->stops, 1);
}

TEST_F(HapticsTest, AnAssetOverrideReplacesTheBuiltInEverywhere) {
  {
    std::ofstream(dataDir() / "HapticsSettings.json") << R"({"androidGain":0.5,"androidTouchUsage":false})";
  }
  engine::DataPaths::SetAssetsDir(dataDir());
  auto* settings = Haptics::Settings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->androidGain, 0.5f);
  EXPECT_EQ(settings->AndroidTuning().gain, 0.5f);
  EXPECT_EQ(settings->androidSoftTransientMs, 25) << "missing fields keep their defaults";

  // Equal pointers show that the very same built-in effect is returned, not just a similar one.
  EXPECT_EQ(Haptics::EffectFor(Haptics::Effect::Click), Corvane::HapticsSettings::DefaultEffect(Haptics::Effect::Click))
      << "an override without a pattern does not count";
  auto mine = std::make_shared<HapticPattern>();
  mine->name = "MyClick";
  mine->notes = {Corvane::HapticNote::Transient(0, 1, 1)};
  // The overrides are indexed by the effect's enum value. The last argument is the minimum
  // interval, and 0 lets the two clicks below play in the same frame.
  settings->overrides[static_cast<int>(Haptics::Effect::Click)] = std::make_shared<HapticEffect>(mine, 1.0f, 0.0f);

  auto* object = engine::GameObject::Create("Button");
  auto* button = object->AddComponent<engine::Button>();
  auto* trigger = object->AddComponent<Corvane::HapticTrigger>();
  trigger->bindToButton = true;
  // bindToButton was set after the component was added, so the trigger is switched off and on
  // again to be enabled with the flag in place.
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  button->onClick.Raise();
  button->onClick.Raise();
  ASSERT_EQ(provider->plays.size(), 2u) << "minInterval 0: both clicks play";
  EXPECT_EQ(provider->plays[0].pattern, "MyClick");
}

// The asset's text carries the overrides: a slot with notes plays them, held within the note
// and effect ranges; a slot without notes leaves the built-in effect.
TEST_F(HapticsTest, AnOverrideWrittenInTheAssetPlaysInsteadOfTheBuiltIn) {
  {
    // Nearly every number here is out of range on purpose. Loading keeps the notes and repairs the
    // values instead of rejecting the slot: time -20 becomes 0, intensity 3 becomes 1, and
    // duration 0 becomes 1.
    std::ofstream(dataDir() / "HapticsSettings.json") << R"({"click":{"name":"Loud","notes":[
        {"type":1,"timeMs":-20,"intensity":3,"sharpness":0.5,"durationMs":0,"envelope":9},
        {"type":7,"timeMs":40,"intensity":0.5,"sharpness":-1,"durationMs":80,"envelope":1}],
        "strength":4,"minInterval":-1},"tick":{"notes":[]}})";
  }
  engine::DataPaths::SetAssetsDir(dataDir());
  auto click = Haptics::EffectFor(Haptics::Effect::Click);
  ASSERT_TRUE(click && click->pattern);
  EXPECT_EQ(click->pattern->name, "Loud");
  ASSERT_EQ(click->pattern->notes.size(), 2u);
  const Corvane::HapticNote& buzz = click->pattern->notes[0];
  EXPECT_EQ(buzz.type, Corvane::HapticNote::NoteType::Continuous);
  EXPECT_EQ(buzz.timeMs, 0);
  EXPECT_EQ(buzz.intensity, 1.0f);
  EXPECT_EQ(buzz.durationMs, 1);
  EXPECT_EQ(buzz.envelope, Corvane::HapticNote::Envelope::Flat) << "an unknown envelope plays flat";
  const Corvane::HapticNote& tap = click->pattern->notes[1];
  EXPECT_EQ(tap.type, Corvane::HapticNote::NoteType::Transient) << "an unknown kind is a tap";
  // The 80 ms written in the asset do not survive on a tap, which is held to 1.
  EXPECT_EQ(tap.durationMs, 1);
  EXPECT_EQ(tap.sharpness, 0.0f);
  EXPECT_EQ(click->strength, 1.0f);
  // A negative interval falls back to the default and is not raised to 0, because 0 is a valid
  // setting that switches the limit off.
  EXPECT_EQ(click->minInterval, Corvane::HapticsSettings::DefaultMinInterval);
  EXPECT_EQ(Haptics::EffectFor(Haptics::Effect::Tick), Corvane::HapticsSettings::DefaultEffect(Haptics::Effect::Tick));

  Haptics::Play(Haptics::Effect::Click);
  ASSERT_EQ(provider->plays.size(), 1u);
  EXPECT_EQ(provider->plays[0].pattern, "Loud");
}

// The game's own asset has a slot for every built-in effect and the tuning defaults, and no
// override yet: every effect plays as built in.
TEST_F(HapticsTest, TheShippedAssetHoldsASlotForEveryEffect) {
  auto asset = engine::Resources::Load<Corvane::HapticsSettings>(Haptics::SettingsResource);
  ASSERT_TRUE(asset);
  // EffectFor() gives the built-in effect for an empty slot and for a missing one alike, so the
  // slots themselves can only be looked for in the serialized text.
  const std::string text = engine::JsonUtility::ToJson(*asset);
  for (const char* key : Corvane::HapticsSettings::SlotKeys())
    EXPECT_NE(text.find("\"" + std::string(key) + "\":{"), std::string::npos) << key;
  for (int i = 0; i < Haptics::EffectCount; ++i) {
    auto effect = static_cast<Haptics::Effect>(i);
    EXPECT_EQ(Haptics::EffectFor(effect), Corvane::HapticsSettings::DefaultEffect(effect)) << i;
  }
  EXPECT_EQ(Haptics::Settings()->androidSoftTransientMs, 25);
}

TEST_F(HapticsTest, ATriggerWithoutAButtonWarnsOnce) {
  auto* object = engine::GameObject::Create("Lonely");
  auto* trigger = object->AddComponent<Corvane::HapticTrigger>();
  trigger->bindToButton = true;
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  // The trigger was enabled twice with the flag on, yet the count stays at one.
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log().Contains("[Haptics] Lonely: Bind To Button is on but there is no Button on this object."));
  trigger->Play();
  EXPECT_EQ(provider->plays.size(), 1u) << "Play still works from code";
}

}  // namespace
