#pragma once

#include <cstdint>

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
  /// Among live rigs the highest priority is rendered; between equals, the one enabled last.
  int priority = 10;

  /// The rig the brain renders now: null when no rig is enabled on an active object.
  static CameraRig* Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enabledAt_ = 0;
};


}  // namespace engine::render
