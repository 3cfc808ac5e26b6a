#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine::render {

/// The aim of a virtual camera: every frame after the updates it turns the rig on its object
/// toward the rig's look-at target, at `trackedObjectOffset` in the target's frame (scale left out).
class CameraRigComposer : public MonoBehaviour {
 public:
  Vector3 trackedObjectOffset;

  /// The world point aimed at, or the rig's own position without a target.
  Vector3 AimPoint() const;
  void LateUpdate() override;
};

}  // namespace engine::render
