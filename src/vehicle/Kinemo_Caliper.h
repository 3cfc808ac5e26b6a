#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class Transform;
}
namespace engine::vehicle {
class VehicleWheel;
}

/// Keeps a brake caliper on its wheel: it follows the wheel's travel, steering, caster and
/// camber, but not its spin.
class Kinemo_Caliper : public engine::vehicle::VehicleComponent {
 public:
  engine::Ref<engine::vehicle::VehicleWheel> wheelCollider;

  engine::Transform* Pivot() const { return newPivot.get(); }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> newPivot;
  engine::Quaternion defLocalRotation = engine::Quaternion::identity();
};
