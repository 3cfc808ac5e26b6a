/*
 * Sets the vehicle package, then the shared settings asset; storing the choice is left to the
 * caller.
 */
#include "settings/MobileControllerSwitch.h"

#include "vehicle/Kinemo_Settings.h"

void MobileControllerSwitch::Use(engine::vehicle::MobileController controller) {
  engine::vehicle::VehicleApi::SetMobileController(controller);
  Kinemo_Settings::Instance()->mobileController = controller;
}
