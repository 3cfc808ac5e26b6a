#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
enum class JointProjectionMode { None = 0, PositionAndRotation = 1 };

/// A joint whose six motions can each be locked, limited or free. Headless it keeps its settings.
class ConfigurableJoint : public Component {
 public:
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  JointProjectionMode projectionMode = JointProjectionMode::None;
  /// Metres and degrees of error before the joint snaps back.
  float projectionDistance = 0.1f;
  float projectionAngle = 180;
  /// None ties the joint to the world.
  Ref<Rigidbody> connectedBody;
  float connectedMassScale = 1;
};

}  // namespace engine
