/*
 * Writes the car's speed to the label on each late update; without either the text stays.
 */
#include "vehicle/Kinemo_SpeedText.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

void Kinemo_SpeedText::LateUpdate() {
  auto* car = CarController();
  if (!text || !car) return;
  text->SetText(engine::Format("{0:F0}", car->absoluteSpeed));
}
