#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::vehicle {
class VehicleController;
}

/// Base of the in-car gauge widgets: the car they show, the one among their parents.
class Kinemo_CarWidget : public engine::MonoBehaviour {
 public:
  /// The car above the widget (inactive objects included), looked up until found; may be set from outside.
  engine::vehicle::VehicleController* CarController();
  void SetCarController(engine::vehicle::VehicleController* car);

 private:
  engine::Ref<engine::vehicle::VehicleController> _carController;
};
