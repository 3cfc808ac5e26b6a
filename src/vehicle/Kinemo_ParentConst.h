#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class ParentConstraint;
}

/// Holds the parent constraint that ties a car part to the body-tilt anchor.
class Kinemo_ParentConst : public engine::vehicle::VehicleComponent {
 public:
  /// The object's parent constraint, added when missing.
  engine::ParentConstraint* ParentConstraint();
  /// Hands every child to this object's parent, keeping world poses, and removes this object.
  void Restore();

 private:
  engine::Ref<engine::ParentConstraint> parentConstraint;
};
