/*
 * Turns a click on a wiper button into a wiper press on the input manager.
 */
#include "engine/vehicle/VehicleDashboardButton.h"

#include "engine/vehicle/VehicleInputManager.h"

namespace engine::vehicle {

void VehicleDashboardButton::OnClicked() {
  switch (buttonType) {
    case ButtonType::Wipers:
      VehicleInputManager::PressWipers();
      break;
  }
}

}  // namespace engine::vehicle
