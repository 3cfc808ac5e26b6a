/*
 * Runs the shader warm-up loader inside a real LoadingStack and records what a player would read
 * while it works. Run() samples the status line and the progress target after each frame until the
 * next scene opens. What has been warmed is remembered per quality level and scene, so a second
 * run in the same test takes the short path.
 */
#include "startup/ShadersLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "startup/LoadingStack.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"
#include "engine/ui/Text.h"

namespace {

// The next scene has a recorded collection of 340 states at the "High" tier.
const std::string kNextScene = "DevivozUvudIdur";

class ShadersLoaderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    startuptest::RegisterStartScenes(kNextScene);
    engine::SceneManager::LoadSceneNow(0);
    // Has to match the quality passed to IsWarmed below and a tier with a recorded collection, or
    // there would be no states to count.
    engine::PlayerPrefs::SetInt("Quality", 3);
  }
  /// Runs the loader in a stack until the next scene opens; returns the status lines shown, in order.
  std::vector<std::string> Run() {
    auto* go = engine::GameObject::Create("Loading");
    go->SetActive(false);
    go->AddComponent<ShadersLoader>();
    auto* stack = go->AddComponent<LoadingStack>();
    stack->nextScene = kNextScene;
    stack->progressText = engine::GameObject::Create("Status")->AddComponent<engine::Text>();
    // Opening the next scene destroys the text and the stack, and look() still runs after that
    // frame, so both are held through Refs.
    engine::Ref<engine::Text> text = stack->progressText;
    engine::Ref<LoadingStack> live(stack);
    std::vector<std::string> shown;
    // Stores a line only when it differs from the previous one, so frames without a change add
    // nothing. lastTarget keeps the final value read before the stack went away.
    auto look = [&] {
      if (text && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
      if (live) lastTarget = live->targetProgress();
    };
    go->SetActive(true);
    // Catches the line set during activation, before a frame has passed.
    look();
    // The limit of 200 frames turns a stuck loader into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && engine::SceneManager::GetActiveScene().name() != kNextScene; ++i) {
      harness.Step();
      look();
    }
    return shown;
  }
  float lastTarget = -1;
};

TEST_F(ShadersLoaderTest, StatusLineCountsTheWarmedStates) {
  auto shown = Run();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), "Preparing graphics");
  EXPECT_EQ(shown[1], "Preparing graphics (32/340)");
  EXPECT_EQ(shown.back(), "Preparing graphics (340/340)");
  EXPECT_EQ(lastTarget, 100.0f);
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(3, kNextScene));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kNextScene);
}

TEST_F(ShadersLoaderTest, StatusLineFollowsTheSelectedLanguage) {
  engine::LocalizationSettings::SetSelectedLocale({"ru", "Русский"});
  auto shown = Run();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), "Подготовка графики");
  EXPECT_EQ(shown.back(), "Подготовка графики (340/340)");
}

TEST_F(ShadersLoaderTest, AlreadyWarmedSceneShowsOnlyTheTextAtZero) {
  // The first run does the warming and leaves lastTarget at 100, so the 0 below has to come from
  // the second run.
  Run();
  engine::SceneManager::LoadSceneNow(0);
  auto shown = Run();
  EXPECT_EQ(shown, std::vector<std::string>{"Preparing graphics"});
  EXPECT_EQ(lastTarget, 0.0f);
}

}  // namespace
