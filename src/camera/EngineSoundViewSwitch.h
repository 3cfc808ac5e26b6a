#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class GameObject;
}

/// A car's engine-sound glue: the interior sound plays while the player camera looks from this
/// car's hood, the exterior sound otherwise.
class EngineSoundViewSwitch : public engine::vehicle::VehicleComponent {
 public:
  engine::Ref<engine::GameObject> exterior;
  engine::Ref<engine::GameObject> interior;

  void LateUpdate() override;
  /// True while the active player camera is in the hood view of this car.
  bool HoodViewOfThisCar();
};
