#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class Transform;
}

namespace engine::vehicle {

/// The car's aerodynamics part: holds the centre-of-mass point and puts the body's centre of mass there.
class VehicleAeroDynamics : public VehicleComponent {
 public:
  /// The centre-of-mass point; without one the body keeps its own centre of mass.
  Ref<Transform> COM;

  /// World position of the centre of mass: the point when set, else the body's, else this object's.
  Vector3 CenterOfMassPoint();
  /// Moves the body's centre of mass to the point (done at start and each physics step).
  void ApplyCenterOfMass();

  void Start() override { ApplyCenterOfMass(); }
  void FixedUpdate() override { ApplyCenterOfMass(); }
};

}  // namespace engine::vehicle
