/*
 * Loads the real main menu scene and drives it the way a player would, by raising button clicks
 * and answering the popups that follow. Objects are looked up by name, so a test passes through
 * the scene, the menu scripts, the popup and the player's money in one go. SetUp waits until the
 * shown car has finished loading, since the panels read their figures from it. Money is checked as
 * a difference from a balance read earlier in the test, never as an absolute sum.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameScenes.h"
#include "account/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/LN_CustomizationUIManager.h"
#include "menu/LN_MainMenuHandler.h"
#include "progression/DailyTasksUIManager.h"
#include "progression/SocialLinks.h"
#include "support/EngineTest.h"
#include "support/PopupTestSupport.h"
#include "ui/Popup.h"

using engine::GameObject;
using PopupSystem::Popup;

namespace {

// The main menu as built for the game, pressed through its buttons.
class MenuPanelsTest : public test::EngineTest {
 protected:
  // Scenes must be registered before one can be loaded by index, and the popup is made first so
  // that it exists when the menu starts. The car arrives over several frames, hence the wait for a
  // current car that is no longer loading. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    EngineTest::SetUp();
    test::MakePopup();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(1);
    ASSERT_TRUE(harness.StepUntil([] {
      auto* menu = LN_MainMenuHandler::Instance();
      return menu && menu->currentCar && !menu->loadingCar;
    }));
    harness.StepFrames(3);
  }
  // A missing name is recorded as a failure and null is returned; the helpers below use the result
  // directly, so they need names that exist in the loaded scene.
  static GameObject* Found(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  static engine::Button* ButtonOf(const std::string& name) { return Found(name)->GetComponent<engine::Button>(); }
  // Raises the click event itself, without a pointer event, so whether a button is interactable
  // has to be checked separately.
  static void Press(const std::string& name) { ButtonOf(name)->onClick.Raise(); }
  static const PopupSystem::PopupData* Shown() { return Popup::Instance()->currentPopup(); }
  // Presses the popup's button with that label; false when there is none.
  static bool Answer(const std::string& label) {
    const PopupSystem::PopupData* shown = Shown();
    if (!shown) return false;
    for (const auto& button : shown->buttons)
      if (button.title == label) {
        // The callback is copied before Close because the button belongs to the popup's own data,
        // which need not outlive the closing. Running it afterwards also lets the action open a
        // popup of its own.
        auto action = button.onClick;
        Popup::Instance()->Close();
        if (action) action();
        return true;
      }
    return false;
  }
  static std::string TextOf(const std::string& name) { return Found(name)->GetComponent<engine::Text>()->text(); }
};

TEST_F(MenuPanelsTest, TheShownCarOffersTheGarageOnlyAndItsRatingsShowAsPercentages) {
  EXPECT_TRUE(ButtonOf("Tuning")->interactable());
  for (const char* kind : {"Paints", "Wheels", "Upgrades", "Spoilers", "Sirens", "Decals", "Neons"})
    EXPECT_FALSE(ButtonOf(kind)->interactable()) << kind;
  auto* ui = Found("Customization")->GetComponent<LN_CustomizationUIManager>();
  // The expected ratings are computed from the very car on show, so the bar is checked against the
  // same source and not against a fixed number.
  const auto ratings = LN_CustomizationUIManager::Ratings(*LN_MainMenuHandler::Instance()->currentCar);
  EXPECT_FLOAT_EQ(ui->engine->value(), ratings[0]);
  EXPECT_EQ(TextOf("Handling Value"), "55 %") << "the starter car's aids: (0.375 / 0.65 + 0.34 / 0.65) / 2";
  // 230 / 400 is 0.575, shown as a whole percentage: 58.
  EXPECT_EQ(TextOf("Speed Value"), "58 %") << "its 230 km/h of 400";

  Press("Tuning");
  EXPECT_TRUE(Found("Garage")->activeSelf());
  ASSERT_NE(Shown(), nullptr) << "the garage tip on the first visit";
  EXPECT_EQ(Shown()->buttons.size(), 1u);
  ASSERT_TRUE(Answer("OK"));
  Press("Tuning");
  EXPECT_EQ(Shown(), nullptr) << "and never again";
}

TEST_F(MenuPanelsTest, TheTasksButtonOpensThePanelWithARowPerTask) {
  // The true argument includes inactive objects, which is needed because the panel starts hidden.
  auto* tasks = engine::FindObjectOfType<DailyTasksUIManager>(true);
  ASSERT_NE(tasks, nullptr);
  GameObject* panel = tasks->gameObject();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(Found("Tasks")->transform()->Find("Label")->gameObject()->activeSelf()) << "nothing to claim yet";
  Press("Tasks");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(tasks->taskItems.size(), 3u);
  EXPECT_EQ(TextOf("Streak Days"), "0 / 14");
  Press("Close Tasks");
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MenuPanelsTest, TheMoneyOfferPaysAfterAWatchedAd) {
  const int before = PlayerManager::Instance()->Money();
  Press("Free Money");
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->title, "Free money");
  ASSERT_TRUE(Answer("Yes"));
  // Gives the ad six simulated seconds to run to its end; the reward is checked only after that.
  harness.StepSeconds(6);
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, PlayerManager::AdRewardAmount);
}

TEST_F(MenuPanelsTest, AVisitedCommunityPagePaysWhenThePlayerComesBack) {
  GameObject* badge = Found("TikTok")->transform()->Find("Reward Badge")->gameObject();
  EXPECT_TRUE(badge->activeSelf());
  Press("TikTok");
  ASSERT_TRUE(Answer("Yes"));
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://www.tiktok.com/@moonlane.game");
  EXPECT_TRUE(SocialLinks::IsVisited(SocialNetwork::TikTok));

  // Read after the visit and before the return, so the difference below covers just what coming
  // back and claiming pays.
  const int before = PlayerManager::Instance()->Money();
  // Regaining focus stands for the player returning from the browser, and this is what brings up
  // the reward popup.
  engine::Application::NotifyFocus(true);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->reward, "+$2000");
  ASSERT_TRUE(Answer("Claim"));
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, SocialLinks::RewardMoney);
  EXPECT_FALSE(badge->activeSelf()) << "the page pays no more";
}

}  // namespace
