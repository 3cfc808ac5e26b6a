// The hood view of the vehicle camera: head orbit, procedural head motion, the collision jolt
// and the hit effect.
#include <algorithm>
#include <cmath>

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Volume.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void Kinemo_Camera::HoodProceduralMotion(Quaternion& rotation) {
  const float dt = engine::Time::deltaTime();
  // The clamp keeps a long frame from overshooting: at smoothing 10, a frame of 0.1 s or more
  // lands on the goal.
  const float ease = Mathf::Clamp01(hoodDynamicsSmooth * dt);
  const float pitch = Mathf::Clamp(-acceleration_Smoothed.z * hoodPitchMultiplier * DinamicsFps, -hoodMaxPitch,
                                   hoodMaxPitch);
  hoodProceduralPitch += (pitch - hoodProceduralPitch) * ease;
  const float roll = Mathf::Clamp(-acceleration_Smoothed.x * hoodRollMultiplier * DinamicsFps, -hoodMaxRoll,
                                  hoodMaxRoll);
  hoodProceduralRoll += (roll - hoodProceduralRoll) * ease;
  rotation = rotation * Quaternion::Euler(hoodProceduralPitch, 0, hoodProceduralRoll);
  if (!(hoodVelocityLookStrength > 0.01f)) return;

  // Look into the direction of travel, only a little when rolling backwards.
  const Vector3 v = LocalVelocity();
  // The weight rises smoothly from 0 at 0.1 m/s to 1 at 5 m/s, and is 0.5 at 2.55 m/s. Near
  // standstill the direction of a tiny velocity must not turn the head.
  const float w0 = Mathf::Clamp01((v.magnitude() - 0.1f) / 4.9f);
  const float w = w0 * w0 * (3 - 2 * w0);
  if (w > 0.01f) {
    // The absolute forward speed keeps the angle within 90 degrees in reverse, and the floor of
    // 0.5 damps swings at a near halt. Sliding at 2 with 10 forward gives about 11.3 degrees.
    const float angle = Mathf::Atan2(v.x, std::max(std::abs(v.z), 0.5f)) * Mathf::Rad2Deg;
    const float yaw = Mathf::Clamp(w * (v.z < 0 ? 0.15f : 1.0f) * angle * hoodVelocityLookStrength *
                                       Mathf::Clamp01(DinamicsFps),
                                   -hoodMaxVelocityYaw, hoodMaxVelocityYaw);
    hoodProceduralYaw += (yaw - hoodProceduralYaw) * Mathf::Clamp01(15 * dt);
  } else {
    // Returns to centre gradually, so dropping below the speed threshold causes no snap.
    hoodProceduralYaw += (0 - hoodProceduralYaw) * Mathf::Clamp01(6 * dt);
  }
  rotation = rotation * Quaternion::Euler(0, hoodProceduralYaw, 0);
}

// Without a mount only the rotation is reset; position, field of view and hit effect keep their
// last values.
void Kinemo_Camera::HoodView() {
  Kinemo_HoodCamera* hood = cameraTarget_.HoodCamera();
  if (!hood) {
    transform()->SetRotation(Quaternion::identity());
    return;
  }
  const float dt = engine::Time::deltaTime();
  Quaternion head = Quaternion::identity();
  bool orbiting = false;
  if (useOrbitInHoodCameraMode) {
    const float pitch = Mathf::Clamp(orbitY_Smoothed, -hoodMaxHeadPitch, hoodMaxHeadPitch);
    const float yaw = Mathf::Clamp(orbitX_Smoothed, -hoodMaxHeadYaw, hoodMaxHeadYaw);
    head = Quaternion::Euler(pitch, yaw, 0);
    // The orbit must also be held, so the procedural motion resumes at release even if the head is
    // still turned.
    orbiting = (std::abs(pitch) > 0.02f || std::abs(yaw) > 0.02f) && OrbitHeld();
  }
  Quaternion rotation = head;
  // While the player turns the head, the procedural motion neither shows nor moves on.
  if (hoodDynamic && !orbiting) HoodProceduralMotion(rotation);

  hoodCollisionImpact = Mathf::MoveTowards(hoodCollisionImpact, 0, dt * hoodCollisionFadeSpeed);
  // The jolt shrinks by 1 per second, so the largest, 3, lasts 3 s. The easing below turns the
  // sudden hit into a push of at most 3 * 0.12 = 0.36 at the default strength.
  collisionPosFps = Vector3::MoveTowards(collisionPosFps, Vector3::zero(), dt);
  hoodCollisionOffset = Vector3::Lerp(hoodCollisionOffset, collisionPosFps * hoodCollisionJoltStrength, 8 * dt);

  // Placed relative to the mount even on the one frame before the reset parents it there.
  engine::Transform* mount = hood->transform();
  const Vector3 local(-hoodCollisionOffset.x, HeightFps - hoodCollisionOffset.y, DistanceFps - hoodCollisionOffset.z);
  transform()->SetPositionAndRotation(mount->TransformPoint(local), mount->rotation() * rotation);

  targetFieldOfView = FovFps + Mathf::Clamp(inertia * 0.6f, -7.0f, 12.0f) * Mathf::Clamp01(DinamicsFps);
  if (collisionPostVolume) {
    engine::render::Camera* main = engine::render::Camera::main();
    // With no active main camera the weight drops to 0, while the impact itself goes on fading.
    collisionPostVolume->weight = main && main->isActiveAndEnabled() ? hoodCollisionImpact : 0;
  }
}
