/*
 * Walks the garage of the real main menu scene with simulated pad presses. SetUp loads the scene,
 * waits for the showroom car and puts the focus on the Tuning button; each test then enters the
 * garage and follows the focus by object name. Two navigation scopes take turns, the menu's and
 * the garage's, and the active one shows who owns the pad.
 */
#include "GarageNavigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameScenes.h"
#include "PopupScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigationService.h"
#include "menu/LN_MainMenuHandler.h"
#include "support/EngineTest.h"
#include "support/PadPresses.h"
#include "tuning/UIController.h"
#include "ui/Popup.h"

using engine::GameObject;
using GameInput::UiNavigationScope;
using GameInput::UiNavigationService;
using test::PadPresses;

namespace {

// The main menu as built for the game, its garage walked with the pad from the Tuning button.
class GarageNavigationTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pad = std::make_unique<PadPresses>(harness);
    BuildPopup();
    // Scenes are registered before one is loaded by index, and the popup is built before both.
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(1);
    // The car loads over several frames. Waiting for it to be present and no longer loading keeps
    // later presses from reaching a half-built menu.
    ASSERT_TRUE(harness.StepUntil([] {
      auto* menu = LN_MainMenuHandler::Instance();
      return menu && menu->currentCar && !menu->loadingCar;
    }));
    PadPresses::Wire();
    harness.StepFrames(3);
    garage = GameObject::Find("Garage");
    shop = garage->GetComponent<TuningShop::UIController>();
    menu = GameObject::Find("Main Menu Canvas")->GetComponent<UiNavigationScope>();
    UiNavigationService::Select(menu, GameObject::Find("Tuning"));
  }

  // Submit on Tuning, and OK on the garage tip of the first visit.
  void EnterGarage() {
    pad->Submit();
    // The tip is optional, so OK is pressed only when a popup is open. An extra submit would
    // activate the garage's first entry.
    if (PopupSystem::Popup::Instance()->currentPopup()) pad->Submit();
    ASSERT_EQ(PopupSystem::Popup::Instance()->currentPopup(), nullptr);
  }

  // The path goes through the tuner's panel, which has the same name as its entry in the list.
  engine::Slider* Tint() { return garage->transform()->Find("Window Tint/Tint")->gameObject()->GetComponent<engine::Slider>(); }

  std::unique_ptr<PadPresses> pad;
  GameObject* garage = nullptr;
  TuningShop::UIController* shop = nullptr;
  UiNavigationScope* menu = nullptr;
};

TEST_F(GarageNavigationTest, TuningTakesThePadIntoTheGarageAndCancelBringsItBack) {
  auto* walk = garage->GetComponent<UiNavigationScope>();
  ASSERT_NE(walk, nullptr);
  EXPECT_FALSE(walk->enabled()) << "the garage stands open beside the showroom without taking the pad";
  EnterGarage();
  EXPECT_EQ(UiNavigationService::Active(), walk);
  EXPECT_EQ(PadPresses::FocusedName(), "Body Paint");

  pad->Down();
  pad->Down();
  EXPECT_EQ(PadPresses::FocusedName(), "Window Tint");
  pad->Submit();
  EXPECT_TRUE(garage->transform()->Find("Window Tint")->gameObject()->activeSelf());
  // A search backwards limited to position 0 is a prefix test, so text after the name does not
  // matter.
  EXPECT_EQ(shop->selectionText->text().rfind("Window tint", 0), 0u) << shop->selectionText->text();

  // The first right press moves from the list to the slider. From then on right changes the value
  // and the focus stays.
  pad->Right();
  EXPECT_EQ(PadPresses::FocusedName(), "Tint");
  const float before = Tint()->value();
  pad->Right();
  EXPECT_EQ(PadPresses::FocusedName(), "Tint") << "the slider takes the press";
  EXPECT_GT(Tint()->value(), before);

  // One cancel leaves the garage altogether, even with a tuner open, and the menu's remembered
  // Tuning button regains the focus.
  pad->Cancel();
  EXPECT_FALSE(walk->enabled());
  EXPECT_EQ(UiNavigationService::Active(), menu);
  EXPECT_EQ(PadPresses::FocusedName(), "Tuning");
}

TEST_F(GarageNavigationTest, DownFromATunersControlReachesCancelWhichThrowsTheChangeAway) {
  EnterGarage();
  pad->Down();
  pad->Down();
  pad->Submit();
  pad->Right();
  const float before = Tint()->value();
  pad->Right();
  // The tint has to have changed here, or the price of 0 below would prove nothing.
  ASSERT_GT(Tint()->value(), before);

  pad->Down();
  EXPECT_EQ(PadPresses::FocusedName(), "Cancel Tuning");
  pad->Right();
  EXPECT_EQ(PadPresses::FocusedName(), "Buy Tuning");
  // Back from Buy to Cancel, so the submit discards the change.
  pad->Left();
  pad->Submit();
  EXPECT_FALSE(garage->transform()->Find("Window Tint")->gameObject()->activeSelf()) << "no tuner is open";
  EXPECT_EQ(shop->Price(), 0);
  // Unlike the pad's cancel press, this button closes the tuner but stays in the garage.
  EXPECT_EQ(UiNavigationService::Active(), garage->GetComponent<UiNavigationScope>());
}

}  // namespace
