/*
 * Carries out a garage request through the shop's own panels once the shown car is ready. Update
 * is called repeatedly and returns early until menu, shop and car agree for several calls. Then
 * paint, rims and purchase all happen in one call, in that order, so the price covers both changes
 * before anything is bought.
 */
#include "GarageScript.h"

#include <cstdio>
#include <string>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_PlayerHandler.h"
#include "tuning/ColorUIElement.h"
#include "tuning/PaintTuner.h"
#include "tuning/PlateTuner.h"
#include "tuning/TireTuner.h"
#include "tuning/UIController.h"
#include "tuning/WheelsITuner.h"
#include "tuning/WheelsUIElement.h"

namespace {

// Finds a panel by its type, because EnableTuner takes a position in the list. The first match
// wins, and -1 means the shop has none.
template <class Element>
int PanelIndex(const TuningShop::UIController& shop) {
  for (std::size_t i = 0; i < shop._tunersUI.size(); ++i)
    if (dynamic_cast<Element*>(shop._tunersUI[i].get())) return static_cast<int>(i);
  return -1;
}

void PrintTuning(const std::string& car, TuningManager& tuning) {
  std::string line = "Garage tuning of " + car + ":";
  for (ITuner* tuner : tuning.GetTuners()) {
    if (auto* paint = dynamic_cast<PaintTuner*>(tuner)) {
      const PaintHolder& held = paint->holder();
      line += engine::Format(" paint {0},{1},{2} type {3};", held.r, held.g, held.b, held.t);
    } else if (auto* rims = dynamic_cast<WheelsITuner*>(tuner)) {
      line += engine::Format(" rims {0};", rims->holder().d);
    } else if (auto* tires = dynamic_cast<TireTuner*>(tuner)) {
      line += engine::Format(" tyres {0};", tires->holder().t);
    } else if (auto* plate = dynamic_cast<PlateTuner*>(tuner)) {
      line += " plate " + plate->holder().c + " \"" + plate->holder().t + "\";";
    }
  }
  // Drops the semicolon after the last part; if no tuner was recognised, the line ends in the
  // heading's colon and stays whole.
  if (line.back() == ';') line.pop_back();
  std::printf("%s\n", line.c_str());
}

}  // namespace

void GarageScript::Update() {
  if (Done()) return;
  auto* menu = LN_MainMenuHandler::Instance();
  auto* shop = TuningShop::UIController::Instance();
  if (!menu || !shop || menu->loadingCar || !menu->currentCar) return;
  TuningManager* tuning = shop->tuningController();
  // While the shop still tunes another car than the one shown, the count goes back to zero, so the
  // wait starts afresh once they match.
  if (!tuning || tuning->gameObject() != menu->currentCar->gameObject()) {
    settledFrames_ = 0;
    return;
  }
  // A few frames for the car's plate to be made and stored, as a player looking at it would.
  if (++settledFrames_ < 10) return;
  auto* handler = menu->currentCar->GetComponent<LN_PlayerHandler>();
  std::string car = handler ? handler->VehicleName : menu->currentCar->gameObject()->name();

  if (int index = PanelIndex<TuningShop::ColorUIElement>(*shop); asked_.paint && index >= 0) {
    shop->EnableTuner(index);
    auto* panel = dynamic_cast<TuningShop::ColorUIElement*>(shop->_tunersUI[static_cast<std::size_t>(index)].get());
    // Channels are asked for from 0 to 255 and the selector gets them from 0 to 1, so 51 becomes
    // 0.2.
    const auto& rgb = *asked_.paint;
    if (panel && panel->_colorSelector)
      panel->_colorSelector->Set({rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1});
    std::printf("%s\n", engine::Format("Garage: paint {0},{1},{2}; total $ {3}.", rgb[0], rgb[1], rgb[2], shop->Price()).c_str());
  }
  if (int index = PanelIndex<WheelsUIElement>(*shop); asked_.rims && index >= 0) {
    shop->EnableTuner(index);
    auto* panel = dynamic_cast<WheelsUIElement*>(shop->_tunersUI[static_cast<std::size_t>(index)].get());
    // The panel offers only the car's own rims: a player cannot pick one it does not list.
    int rims = -1;
    // If the car has no rims tuner the count stays -1, which skips the range check below.
    for (ITuner* tuner : tuning->GetTuners())
      if (auto* wheels = dynamic_cast<WheelsITuner*>(tuner)) rims = wheels->WheelsCount();
    // Rims count from 0, so with 5 of them a request for 5 fails. Returning here also skips the
    // purchase, though paint set above stays on the car.
    if (rims >= 0 && *asked_.rims >= rims) {
      failure_ = engine::Format("{0} has rims 0 to {1}, not {2}", car, rims - 1, *asked_.rims);
      done_ = true;
      return;
    }
    if (panel) panel->OnChanged(*asked_.rims);
    std::printf("%s\n", engine::Format("Garage: rims {0}; total $ {1}.", *asked_.rims, shop->Price()).c_str());
  }
  if (asked_.buy) {
    // Price and balance are read before Apply, since the amount paid is the difference in balance
    // across it.
    int total = shop->Price();
    int before = PlayerManager::Instance()->Money();
    shop->Apply();
    int after = PlayerManager::Instance()->Money();
    // A balance equal to the total is enough to buy. A refusal still goes on to print the tuning
    // and finish the script.
    if (before >= total) {
      std::printf("%s\n", engine::Format("Garage purchase: paid $ {0}; balance $ {1}.", before - after, after).c_str());
    } else {
      std::printf("%s\n", engine::Format("Garage purchase refused: $ {0} needed; balance $ {1}.", total, after).c_str());
      failure_ = engine::Format("cannot buy the tuning: $ {0} needed, balance $ {1}", total, after);
    }
  }
  PrintTuning(car, *tuning);
  done_ = true;
}
