#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::render {

/// The lens a virtual camera hands to the brain that renders it.
struct LensSettings {
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.1f;
  /// Roll about the view axis, degrees.
  float dutch = 0;
  bool orthographic = false;
  float orthographicSize = 5;
};

/// A virtual camera: the main camera's brain takes its pose and lens when it updates.
class CameraRig : public MonoBehaviour {
 public:
  LensSettings lens;
  /// What the rig aims at; its composer (when it has one) turns the rig toward it every frame.
  Ref<Transform> lookAt;
};


}  // namespace engine::render
