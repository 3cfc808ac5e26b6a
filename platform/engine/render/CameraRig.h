#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::render {

/// The lens a virtual camera hands to the brain that renders it.
struct LensSettings {
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.1f;
  bool orthographic = false;
  float orthographicSize = 5;
};

/// A virtual camera: the main camera's brain takes its pose and lens when it updates.
class CameraRig : public MonoBehaviour {
 public:
  LensSettings lens;
};


}  // namespace engine::render
