#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class ConfigurableJoint;
}

namespace engine::vehicle {

/// A body part that hangs on the car by a joint and can come off in a crash.
class VehicleDetachablePart : public VehicleComponent {
 public:
  /// The joint that holds it on; the part's rigid body sits beside it.
  Ref<ConfigurableJoint> joint;
};

}  // namespace engine::vehicle
