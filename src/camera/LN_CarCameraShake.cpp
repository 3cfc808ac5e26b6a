/*
 * Moves this transform around its starting local position by a random offset that grows with the
 * car's speed. In the hood view, or without a camera or rigidbody, it returns to the start.
 */
#include "camera/LN_CarCameraShake.h"

#include "camera/LN_CarCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

using engine::Mathf;
using engine::Vector3;

void LN_CarCameraShake::Start() {
  carCamera = GetComponentInParent<LN_CarCamera>();
  initialPosition = transform()->localPosition();
}

void LN_CarCameraShake::Update() {
  // Read again each frame because the camera receives its rigidbody only when the player spawns.
  carRigid = carCamera ? carCamera->playerRigid : engine::Ref<engine::Rigidbody>();
  if (!carCamera || carCamera->cameraMode == LN_CarCamera::FPS || !carRigid) {
    transform()->SetLocalPosition(initialPosition);
    return;
  }
  // With the defaults 50 m/s gives 0.05, and from 100 m/s on it stays at 0.1.
  const float amount = minShakeAmount + (maxShakeAmount - minShakeAmount) *
                                            Mathf::Clamp01(carRigid->velocity().magnitude() / speedThreshold);
  const Vector3 target = initialPosition + engine::Random::insideUnitSphere() * amount;
  transform()->SetLocalPosition(
      Vector3::Lerp(transform()->localPosition(), target, Mathf::Clamp01(10 * engine::Time::deltaTime())));
}
