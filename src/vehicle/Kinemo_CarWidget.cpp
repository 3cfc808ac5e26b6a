/*
 * Keeps the car a gauge widget shows, searching the parents only while the held reference is
 * empty.
 */
#include "vehicle/Kinemo_CarWidget.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

engine::vehicle::VehicleController* Kinemo_CarWidget::CarController() {
  if (!_carController) _carController = GetComponentInParent<engine::vehicle::VehicleController>(true);
  return _carController.get();
}

void Kinemo_CarWidget::SetCarController(engine::vehicle::VehicleController* car) { _carController = car; }
