/*
 * Covers two small start-scene components: one picks a picture by platform, the other opens a
 * scene by name. Both are set up on an inactive object, so their fields are filled before
 * activation lets them act.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "startup/LoadScene.h"
#include "startup/PlatformSpriteSwitch.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"
#include "engine/ui/Image.h"

namespace {

class StartHelpersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    startuptest::RegisterStartScenes();
    engine::SceneManager::LoadSceneNow(0);
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(StartHelpersTest, PlatformSpriteSwitchShowsTheAndroidPicture) {
  auto sprite = [](const char* name) {
    engine::Sprite s;
    s.name = name;
    return std::make_shared<const engine::Sprite>(s);
  };
  // Three separate objects, because the check below compares pointers and so identifies the exact
  // sprite, not its name.
  auto android = sprite("android"), ios = sprite("ios"), web = sprite("web");
  engine::GameObject* go = engine::GameObject::Create("Badge");
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* sw = go->AddComponent<PlatformSpriteSwitch>();
  sw->image = image;
  sw->android = android;
  sw->ios = ios;
  sw->web = web;
  go->SetActive(true);
  EXPECT_EQ(image->sprite(), android);
}

TEST_F(StartHelpersTest, LoadSceneLoadsOnStartOnlyWhenAskedAndOnDemand) {
  // The first pass proves that nothing loads unasked and then calls Load() by hand; the second
  // expects the load from the flag alone.
  for (bool onStart : {false, true}) {
    // Returns to Start, since the first pass ends in Menu.
    engine::SceneManager::LoadSceneNow(0);
    engine::GameObject* go = engine::GameObject::Create("Loader");
    go->SetActive(false);
    auto* load = go->AddComponent<LoadScene>();
    load->_sceneName = "Menu";
    load->_onStart = onStart;
    go->SetActive(true);
    harness.StepFrames(2);
    EXPECT_EQ(Scene(), onStart ? "Menu" : "Start") << onStart;
    if (!onStart) {
      load->Load();
      harness.StepFrames(2);
      EXPECT_EQ(Scene(), "Menu");
    }
  }
}

}  // namespace
