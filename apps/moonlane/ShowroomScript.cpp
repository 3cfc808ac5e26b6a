/*
 * Plays the asked car, purchase and selection through the menu as a state machine that moves on by
 * at most one step a frame. Update goes from Car to Buy, through AwaitPurchase only when a
 * purchase was asked, then to Select and Done. Buying and selecting act on the car the menu shows,
 * so stepping to the car has to come first. A purchase that fails leaves its reason in failure_
 * and skips the selection.
 */
#include "ShowroomScript.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "MenuReport.h"
#include "account/CarManager.h"
#include "account/PlayerCars.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "menu/LN_CarStats.h"
#include "menu/LN_CurrencyText.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "ui/Popup.h"

namespace {

bool PopupOpen() {
  PopupSystem::Popup* popup = PopupSystem::Popup::Instance();
  return popup && popup->currentPopup();
}

}  // namespace

std::string ShowroomScript::CarName(int index) {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  return row ? row->playerCar : "?";
}

// StepToCar takes a name the catalogue lacks as no request and stays on the shown car, so an
// unknown name has to be turned away here beforehand.
bool ShowroomScript::Exists(const std::string& car, std::string& error) {
  auto catalogue = PlayerCars::Instance();
  if (catalogue && catalogue->IndexOf(car) >= 0) return true;
  error = "no car \"" + car + "\" in the catalogue (see --help)";
  return false;
}

void ShowroomScript::Update() {
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  // Without a menu the step is kept, so the script waits and carries on once there is one.
  if (!menu || step_ == Step::Done) return;
  // Each step waits for the shown car to stand and for the screen to be free of popups.
  if (menu->loadingCar || (step_ != Step::AwaitPurchase && PopupOpen())) return;
  switch (step_) {
    case Step::Car:
      StepToCar(*menu);
      break;
    case Step::Buy:
      if (buy_) {
        PrintBalance(*menu);
        // The answer has to be in place before BuyCar, because the popup can be answered within
        // the same frame.
        player_.ConfirmNextChoiceWith(menu->yes);
        std::printf("Player presses \"Buy\" on %s.\n", CarName(menu->carIndex).c_str());
        menu->BuyCar();
        settledFrames_ = 0;
      }
      step_ = buy_ ? Step::AwaitPurchase : Step::Select;
      break;
    case Step::AwaitPurchase:
      // The answer and the purchase land within the frame the button is pressed; a frame more
      // lets the popup's close settle.
      if (PopupOpen()) {
        settledFrames_ = 0;
        return;
      }
      // The first call without a popup counts 1 and returns, the second counts 2 and goes on; a
      // popup seen in between starts the count again.
      if (++settledFrames_ < 2) return;
      PrintBalance(*menu);
      player_.ConfirmNextChoiceWith("");
      // Ownership decides whether the purchase worked, not the popup's answer, so a car that was
      // already owned passes as well.
      if (!CarManager::Instance()->IsOwned(menu->carIndex)) {
        auto catalogue = PlayerCars::Instance();
        const PlayerCars::Cars* row = catalogue ? catalogue->Row(menu->carIndex) : nullptr;
        failure_ = engine::Format("cannot buy {0}: $ {1} needed, balance $ {2}", CarName(menu->carIndex),
                                  row ? row->price : 0, PlayerManager::Instance()->Money());
        step_ = Step::Done;
        break;
      }
      step_ = Step::Select;
      break;
    case Step::Select:
      if (select_) {
        std::printf("Player presses \"Select\" on %s.\n", CarName(menu->carIndex).c_str());
        menu->SelectCar();
        // Read back from the stored preference, so the line shows what the selection left there,
        // with index 0 when nothing is stored.
        std::printf("Selected car: %s\n",
                    CarName(engine::PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0)).c_str());
      }
      step_ = Step::Done;
      break;
    case Step::Done:
      break;
  }
}

// Presses the button at most once a call, and Update holds the next call back while a car loads.
// With car 3 wanted and car 1 shown, and each press moving on by one, two calls press; of the next
// three, two only count frames and the third prints and moves to Buy. A wanted index of -1 means
// staying on the shown car.
void ShowroomScript::StepToCar(LN_MainMenuHandler& menu) {
  auto catalogue = PlayerCars::Instance();
  int wanted = car_ && catalogue ? catalogue->IndexOf(*car_) : -1;
  if (wanted < 0 || wanted == menu.carIndex) {
    // A few frames for the panels to take in the car, as a player looking at them would.
    if (++shownFrames_ < 3) return;
    std::fputs(MenuReport().c_str(), stdout);
    if (car_ || buy_ || select_) PrintShown(menu);
    step_ = Step::Buy;
    return;
  }
  menu.PositiveCarIndex();
  std::printf("Player presses \"Next Car\": %s.\n", CarName(menu.carIndex).c_str());
}

void ShowroomScript::PrintShown(const LN_MainMenuHandler& menu) const {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(menu.carIndex) : nullptr;
  if (!row) return;
  bool owned = CarManager::Instance()->IsOwned(menu.carIndex);
  std::printf("%s\n", engine::Format("Showroom car: {0} ({1})", row->playerCar,
                                     owned ? std::string("owned") : engine::Format("$ {0:F0}", row->price))
                          .c_str());
  if (menu.currentCar)
    std::printf("%s\n", engine::Format("Top speed: {0:F0} km/h", LN_CarStats::CalculateMaxSpeed(*menu.currentCar)).c_str());
  // Takes the text of the label on the screen, while PrintBalance asks the player's account.
  if (auto* money = engine::FindObjectOfType<LN_CurrencyText>(); money && money->text)
    std::printf("Money label: %s\n", money->text->text().c_str());
}

// Called before the purchase and again after it, so the two lines show what it changed.
void ShowroomScript::PrintBalance(const LN_MainMenuHandler& menu) const {
  bool owned = CarManager::Instance()->IsOwned(menu.carIndex);
  std::printf("%s\n", engine::Format("Balance: $ {0:F0}; {1} {2}.", PlayerManager::Instance()->Money(),
                                     CarName(menu.carIndex), owned ? "owned" : "not owned")
                          .c_str());
}
