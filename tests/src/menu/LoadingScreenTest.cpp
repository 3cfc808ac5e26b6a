/*
 * Drives the loading screen through a stepped engine harness and checks its lifetime, fades,
 * progress bar, tips, warm-up message and the hold after a scene load. The fixture writes small
 * localization tables to a data directory and registers two empty scenes, so tip counts and load
 * times are known. Cases build a screen from an in-memory prefab, show it, advance time by chosen
 * frame lengths and read back its public fields. Since nothing moves between steps, the order of
 * SetState, LoadScene and Step calls is part of what each case checks.
 */
#include "menu/LN_LoadingScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataPaths.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/LN_GamePlayHandler.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LoadingScreenTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tables of our own, so each case knows how many tips there are.
    assets = dataDir() / "assets";
    Write("localization/Locales", R"([{"code": "en", "name": "English"}])");
    Write("localization/Tips4.en", R"({"a": "Tip A", "b": "Tip B", "c": "Tip C", "d": "Tip D"})");
    Write("localization/Tips1.en", R"({"only": "The only tip"})");
    Write("localization/Empty.en", "{}");
    // The Blank entry gives the warm-up case a message whose prefix is found but empty.
    Write("localization/Loading.en", R"({"Shaders": "Preparing shaders", "Blank": ""})");
    engine::DataPaths::SetAssetsDir(assets);
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Highway", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Menu", "Highway"});
    // Index 0 of the build list is Menu, so a later load of Highway is a real change of scene.
    engine::SceneManager::LoadSceneNow(0);
  }

  void Write(const std::string& name, const std::string& json) {
    std::filesystem::path file = assets / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  LN_LoadingScreen* MakeScreen(const std::string& table = "Tips4") {
    // The lambda takes a copy of the table name, because the prefab keeps the builder and runs it
    // when it is instantiated.
    engine::Prefab prefab{"Loading Screen", [table](GameObject& root) {
                            auto* screen = root.AddComponent<LN_LoadingScreen>();
                            screen->group = engine::Ref<engine::CanvasGroup>(root.AddComponent<engine::CanvasGroup>());
                            screen->slider = engine::Ref<engine::Slider>(root.AddComponent<engine::Slider>());
                            screen->text = engine::Ref<engine::Text>(root.AddComponent<engine::Text>());
                            screen->table = table;
                            screen->shadersCompilation = {"Loading", "Shaders"};
                          }};
    return engine::InstantiateAs<LN_LoadingScreen>(prefab);
  }

  /// Shows the screen and lets it become opaque.
  LN_LoadingScreen* ShownScreen(const std::string& table = "Tips4") {
    LN_LoadingScreen* screen = MakeScreen(table);
    screen->SetState(true);
    // 0.6 s is a little more than the half-second fade, and the tip timer has already run for that
    // time when a case begins.
    harness.StepSeconds(0.6f);
    return screen;
  }

  std::filesystem::path assets;
};

TEST_F(LoadingScreenTest, OneScreenIsKeptAcrossLoadsAndLaterCopiesDestroyThemselves) {
  // A Ref tests false once its object is destroyed, so it can be checked after a step where a raw
  // pointer would dangle.
  engine::Ref<LN_LoadingScreen> first(MakeScreen());
  EXPECT_EQ(LN_LoadingScreen::Instance(), first.get());
  engine::SceneManager::LoadScene("Highway");
  harness.Step();
  ASSERT_TRUE(first) << "kept through the load";
  engine::Ref<LN_LoadingScreen> second(MakeScreen());
  harness.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(LN_LoadingScreen::Instance(), first.get());
  EXPECT_EQ(first->opacity(), 0) << "starts hidden";
}

// Reports are clamped to 0..1 and the highest one wins: 0.8 then 0.5 leaves 0.8, 1.7 gives 1, and
// -0.2 gives 0.
TEST_F(LoadingScreenTest, TheBarNeverMovesBackWhileShown) {
  struct Case {
    std::vector<float> reports;
    float expected;
  } cases[] = {
      {{0.8f, 0.5f}, 0.8f}, {{1.7f}, 1}, {{-0.2f}, 0}, {{0.3f, 0.3f, 0.31f}, 0.31f},
  };
  LN_LoadingScreen* screen = MakeScreen();
  for (const auto& c : cases) {
    screen->SetState(true);
    EXPECT_EQ(screen->slider->value(), 0) << "showing starts the bar at 0";
    for (float p : c.reports) screen->SetProgress(p);
    EXPECT_FLOAT_EQ(screen->slider->value(), c.expected);
    // Fills the bar, so the next round's check for 0 proves that SetState(true) resets it even
    // though the screen was not hidden in between.
    screen->SetProgress(1);
  }
}

TEST_F(LoadingScreenTest, FadesTakeHalfASecondOfRealTimeAndLongFramesAreCapped) {
  // With scaled time stopped, the fade can finish only if it runs on unscaled time.
  engine::Time::SetTimeScale(0);
  LN_LoadingScreen* screen = MakeScreen();
  screen->SetState(true);
  EXPECT_TRUE(screen->group->interactable());
  EXPECT_TRUE(screen->group->blocksRaycasts());
  auto opaque = screen->WaitUntilOpaque();
  harness.Step(0.2f);
  // Opacity rises by 2 per second. The 0.2 s frame counts as 1/30 s, so it adds 0.0667 instead of
  // 0.4.
  EXPECT_NEAR(screen->opacity(), 2 * 0.033333335f, 1e-6f);
  // 0.0667 after the long frame, then 1/30 per frame.
  int frames = 0;
  while (!screen->IsOpaque() && frames < 100) {
    harness.Step(kFrame);
    ++frames;
  }
  // The remaining 0.9333 at 1/30 per frame takes 28 frames; the tolerance of one absorbs float
  // rounding.
  EXPECT_NEAR(frames, 28, 1);
  EXPECT_FALSE(opaque.IsCompleted()) << "the wait looks once per frame";
  harness.Step(kFrame);
  EXPECT_TRUE(opaque.IsCompleted());

  screen->SetState(false);
  EXPECT_FALSE(screen->IsOpaque());
  EXPECT_FALSE(screen->group->blocksRaycasts());
  // 15 frames of 1/60 s are 0.25 s, half of the fade, so alpha falls from 1 to 0.5.
  harness.StepFrames(15);
  EXPECT_NEAR(screen->group->alpha(), 0.5f, 1e-4f);
  harness.StepFrames(15);
  EXPECT_EQ(screen->group->alpha(), 0);
}

TEST_F(LoadingScreenTest, TipsRotateEveryFiveSecondsWithoutRepeatingTheLastHalf) {
  // A fixed seed makes the tip order repeatable, so the check that all four appear cannot fail by
  // chance.
  engine::Random::InitState(7);
  LN_LoadingScreen* screen = ShownScreen("Tips4");
  std::vector<std::string> shown{screen->text->text()};
  for (int i = 0; i < 40; ++i) {
    // Each round overshoots the period by 0.05 s. Over 40 rounds that adds up to about 2 s, less
    // than one period, so no sample skips a tip.
    harness.StepSeconds(5.05f);
    shown.push_back(screen->text->text());
  }
  std::set<std::string> distinct(shown.begin(), shown.end());
  EXPECT_EQ(distinct, (std::set<std::string>{"Tip A", "Tip B", "Tip C", "Tip D"}));
  // Half of four tips is two, so each tip must differ from the two before it; the loop starts at
  // 2, where both exist.
  for (size_t i = 2; i < shown.size(); ++i) {
    EXPECT_NE(shown[i], shown[i - 1]) << i;
    EXPECT_NE(shown[i], shown[i - 2]) << i;
  }
  EXPECT_EQ(screen->lastIndexes.size(), 2u);
}

TEST_F(LoadingScreenTest, ASingleTipReturnsEveryFiveSecondsAndAnEmptyTableShowsNothing) {
  LN_LoadingScreen* screen = ShownScreen("Tips1");
  EXPECT_EQ(screen->text->text(), "The only tip");
  // Clearing the text makes the return of the same tip visible. The clock stands at 0.6 s, so 4.3
  // s more reaches 4.9 s, and the next 0.2 s crosses 5 s.
  screen->text->SetText("");
  harness.StepSeconds(4.3f);
  EXPECT_EQ(screen->text->text(), "");
  harness.StepSeconds(0.2f);
  EXPECT_EQ(screen->text->text(), "The only tip");

  screen->table = "Empty";
  screen->text->SetText("kept");
  harness.StepSeconds(5.1f);
  EXPECT_EQ(screen->text->text(), "kept");
  EXPECT_TRUE(screen->lastIndexes.empty());
}

TEST_F(LoadingScreenTest, TheWarmUpMessageHoldsOffTipsUntilTheScreenHides) {
  LN_LoadingScreen* screen = ShownScreen("Tips4");
  screen->ShowShaderProgress(3, 10);
  EXPECT_EQ(screen->text->text(), "Preparing shaders (3/10)");
  // 12 s spans more than two tip periods, so a tip timer still at work would have replaced the
  // message.
  harness.StepSeconds(12);
  screen->ShowShaderProgress(4, 10);
  EXPECT_EQ(screen->text->text(), "Preparing shaders (4/10)");
  harness.StepSeconds(6);
  EXPECT_EQ(screen->text->text(), "Preparing shaders (4/10)") << "no tip replaces it";

  screen->SetState(false);
  EXPECT_FALSE(screen->warmupText);
  screen->SetState(true);
  harness.Step();
  // rfind with position 0 matches only at the start, so this tests for the prefix "Tip " whichever
  // tip was drawn.
  EXPECT_EQ(screen->text->text().rfind("Tip ", 0), 0u) << "a tip follows at once";

  screen->shadersCompilation = {"Loading", "Blank"};
  screen->SetState(false);
  screen->SetState(true);
  screen->text->SetText("tip");
  screen->ShowShaderProgress(1, 2);
  EXPECT_EQ(screen->text->text(), "tip") << "an empty prefix shows nothing";
  EXPECT_FALSE(screen->warmupText);
}

TEST_F(LoadingScreenTest, AfterTheLoadItWaitsForThePlayerThenForSteadyFrames) {
  LN_LoadingScreen* screen = ShownScreen();
  engine::SceneManager::LoadScene("Highway");
  harness.Step();
  ASSERT_TRUE(screen->holding);
  EXPECT_EQ(LN_GamePlayHandler::OnPlayerSpawned.count(), 1);
  harness.StepSeconds(1);
  EXPECT_TRUE(screen->Enabled) << "no player yet";
  LN_GamePlayHandler::OnPlayerSpawned.Raise(nullptr);
  // These six frames must not count after the hitch: nine more leave the screen up although 15
  // have passed, and two further frames hide it.
  harness.StepFrames(6);
  harness.Step(0.06f);  // a hitch restarts the count of steady frames
  harness.StepFrames(9);
  EXPECT_TRUE(screen->Enabled);
  harness.StepFrames(2);
  EXPECT_FALSE(screen->Enabled);
  EXPECT_FALSE(screen->holding);
  EXPECT_TRUE(LN_GamePlayHandler::OnPlayerSpawned.empty());

  engine::SceneManager::LoadScene("Menu");
  harness.Step();
  EXPECT_FALSE(screen->holding) << "a load while hidden is ignored";
}

TEST_F(LoadingScreenTest, WithoutAPlayerOrOnASlowDeviceTheHoldEndsByItsTimeLimits) {
  LN_LoadingScreen* screen = ShownScreen();
  engine::SceneManager::LoadScene("Highway");
  harness.Step();
  harness.SetDelta(0.1f);  // every frame too slow to count as steady
  harness.StepSeconds(6.9f);
  EXPECT_TRUE(screen->Enabled) << "5 s for the player, then up to 2 s of settling";
  // The limits add up to 7 s: the screen is still up at 6.9 s and gone by 7.2 s, although neither
  // the player nor a steady frame ever came.
  harness.StepSeconds(0.3f);
  EXPECT_FALSE(screen->Enabled);

  harness.SetDelta(kFrame);
  screen->SetState(true);
  engine::SceneManager::LoadScene("Menu");
  harness.Step();
  ASSERT_TRUE(screen->holding);
  // The event is static and outlives the screen, so a handler left behind would be called for a
  // destroyed object. The two frames let the deferred destruction take place.
  engine::Object::Destroy(screen->gameObject());
  harness.StepFrames(2);
  EXPECT_TRUE(LN_GamePlayHandler::OnPlayerSpawned.empty()) << "a destroyed screen leaves no subscription";
}

}  // namespace
