/*
 * Holds the settings and running state of a camera orbit, with angles in degrees and the orbit
 * speed in degrees per second.
 */
#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
struct PointerEventData;
}

/// Circles the showroom car; a drag turns it, and the automatic orbit comes back 5 s later.
class LN_ShowroomCamera : public engine::MonoBehaviour {
 public:
  static constexpr float ResumeAfterDrag = 5;
  static constexpr float Acceleration = 0.25f;

  engine::Ref<engine::Transform> target;
  float distance = 8;
  bool orbitingNow = true;
  float orbitSpeed = 5;
  float minY = 5;
  float maxY = 35;
  float dragSpeed = 10;
  float orbitX = 0;
  float orbitY = 0;
  // Far enough in the past that the wait after a drag is already over at the start, so the orbit
  // runs at once.
  float lastDragTime = -1000;
  float currentSpeed = 0;

  void ToggleAutoRotation(bool value) { orbitingNow = value; }
  void OnDrag(const engine::PointerEventData& event);
  static float ClampAngle(float angle, float min, float max);

  void Start() override { currentSpeed = orbitSpeed; }
  void LateUpdate() override;
};
