/*
 * Assembles a garage screen on a new canvas around a menu object that is switched off before its
 * handler is added; showing a car just replaces the menu's current car.
 */
#include "Garage.h"

#include "GarageScreen.h"
#include "engine/ui/Canvas.h"

namespace test {

Garage Garage::Build() {
  Garage garage;
  auto* menuObject = engine::GameObject::Create("Main Menu");
  menuObject->SetActive(false);
  garage.menu = menuObject->AddComponent<LN_MainMenuHandler>();
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  garage.shop = BuildGarageScreen(canvas, garage.menu);
  return garage;
}

void Garage::Show(const TuningCar& car) {
  menu->currentCar = car.root->GetComponent<engine::vehicle::VehicleController>();
}

}  // namespace test
