#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class GameObject;
}

/// The hood view's mount on a car; `helmet` is the driver's helmet, hidden only in that view.
class Kinemo_HoodCamera : public engine::vehicle::VehicleComponent {
 public:
  engine::Ref<engine::GameObject> helmet;

  /// Hangs the mount straight on the car, so body motion under it does not shake the view.
  void Awake() override;
};
