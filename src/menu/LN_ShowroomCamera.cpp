/*
 * Keeps a camera on a sphere around its target: drags and the automatic orbit change the same two
 * angles, and LateUpdate rebuilds position and rotation from them each frame.
 */
#include "menu/LN_ShowroomCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/PointerEventData.h"

void LN_ShowroomCamera::LateUpdate() {
  if (!target) return;
  float dt = engine::Time::deltaTime();
  if (orbitingNow && engine::Time::time() - lastDragTime > ResumeAfterDrag) {
    // A drag zeroes currentSpeed, so the orbit picks up from rest: at 0.25 per second it takes 20
    // s to reach the default speed of 5.
    currentSpeed = engine::Mathf::MoveTowards(currentSpeed, orbitSpeed, Acceleration * dt);
    orbitX += dt * currentSpeed;
  }
  orbitY = ClampAngle(orbitY, minY, maxY);
  engine::Quaternion rotation = engine::Quaternion::Euler(orbitY, orbitX, 0);
  transform()->SetPositionAndRotation(rotation * engine::Vector3{0, 0, -distance} + target->position(), rotation);
}

void LN_ShowroomCamera::OnDrag(const engine::PointerEventData& event) {
  orbitX += event.delta.x * dragSpeed * 0.02f;
  orbitY -= event.delta.y * dragSpeed * 0.02f;
  currentSpeed = 0;
  lastDragTime = engine::Time::time();
}

float LN_ShowroomCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}
