/*
 * Keeps one switch of the active player car equal to the button's held state. The pointer handlers
 * only record the press; Update carries it to the car through the reference a subclass returns
 * from Switch.
 */
#include "race/LN_UIHoldButton.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "vehicle/Kinemo_Settings.h"

void LN_UIHoldButton::OnEnable() {
  if (!Kinemo_Settings::Instance()->mobileControllerEnabled()) gameObject()->SetActive(false);
}

void LN_UIHoldButton::OnPointerDown(engine::PointerEventData&) { isPressing = true; }
void LN_UIHoldButton::OnPointerUp(engine::PointerEventData&) { isPressing = false; }

void LN_UIHoldButton::Update() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  if (!registry || !registry->activePlayerVehicle) return;
  // Written every frame, released state included, so a value set elsewhere does not last while
  // this button is active.
  Switch(*registry->activePlayerVehicle) = isPressing;
}
