/*
 * Writes the engine's boost to the label on each late update; without a label, car or engine the
 * text stays as it was.
 */
#include "vehicle/Kinemo_TurboBarText.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"

void Kinemo_TurboBarText::LateUpdate() {
  auto* car = CarController();
  auto* motor = car ? car->Engine() : nullptr;
  if (!text || !motor) return;
  text->SetText(engine::Format("{0:F1}", motor->turboChargePsi));
}
