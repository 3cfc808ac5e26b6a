#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {

class Camera;

/// Sits on the main camera and renders the live virtual camera (`CameraRig::Live`): after the
/// game's cameras have moved their rigs, it gives its camera the live rig's pose and lens. With no
/// live rig the camera keeps where it is.
class CameraRigBrain : public MonoBehaviour {
 public:
  /// When the brain takes the rig's pose; headless, every method renders in the late phase.
  enum class UpdateMethod { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2 };
  UpdateMethod updateMethod = UpdateMethod::SmartUpdate;

  // After the game's own late updates, before what follows the view (weather, haptics).
  int ExecutionOrder() const override { return 500; }
  void LateUpdate() override;

 private:
  Ref<Camera> camera_;
};

}  // namespace engine::render
