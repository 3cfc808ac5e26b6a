/*
 * Keeps a probe near the camera by jumping it along Z in multiples of distance. Start records the
 * initial position and cull plane, and LateUpdate measures each jump from those, so errors do not
 * accumulate.
 */
#include "rendering/ReflectionProbeTeleport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

float ReflectionProbeTeleport::StepsToCamera(float cameraZ, float plane, float step) {
  if (step == 0) return 0;
  return std::nearbyint((cameraZ - plane) / step);
}

void ReflectionProbeTeleport::SetAuto() {
  if (!probe || !nextProbe) return;
  // The offset is never positive: edges at 100 and 104 with a blend of 3 give 100 - 104 + 3 = -1.
  cullOffset = std::min(nextProbe->bounds().min().z - probe->bounds().max().z + nextProbe->blendDistance, 0.0f);
}

void ReflectionProbeTeleport::Start() {
  initialPosition = transform()->position().z;
  const float probeMaxZ = probe ? probe->bounds().max().z : initialPosition;
  initialOffsetZ = probeMaxZ + cullOffset - initialPosition;
}

void ReflectionProbeTeleport::LateUpdate() {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return;
  const float plane = initialPosition + initialOffsetZ;
  const float k = StepsToCamera(camera->transform()->position().z, plane, distance);
  engine::Vector3 p = transform()->position();
  // Since plane already contains initialOffsetZ, this equals initialPosition + distance * k.
  p.z = plane + distance * k - initialOffsetZ;
  transform()->SetPosition(p);
}
