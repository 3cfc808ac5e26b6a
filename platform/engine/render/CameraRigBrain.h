#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::render {

/// Sits on the main camera and renders the live virtual camera; when in the frame it takes the
/// rig's pose and lens is a setting.
class CameraRigBrain : public MonoBehaviour {
 public:
  enum class UpdateMethod { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2 };
  UpdateMethod updateMethod = UpdateMethod::SmartUpdate;
};

}  // namespace engine::render
