/*
 * Drives the camera from the player's car in LateUpdate, after events have supplied the car, a
 * game over or a view switch. For the first 1.5 seconds, or while there is no rigidbody, it just
 * drifts forward; then either the crash view or one of three views places it. Each view sets a
 * target field of view that the camera eases towards. FixedUpdate keeps the smoothed speed that
 * the top view uses for its opening approach.
 */
#include "camera/LN_CarCamera.h"

#include <cmath>

#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "input/VehicleInputManager.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void LN_CarCamera::Awake() { loadedAt_ = engine::Time::time(); }

void LN_CarCamera::Start() {
  cam = GetComponentInChildren<engine::render::Camera>();
  transform()->SetPositionAndRotation(Vector3(2, 1, 55), Quaternion::Euler(0, -40, 0));
}

void LN_CarCamera::OnEnable() {
  LN_GamePlayHandler::OnPlayerSpawned.Add(this, &LN_CarCamera::OnPlayerSpawned);
  LN_GamePlayHandler::OnPlayerDied.Add(this, &LN_CarCamera::OnPlayerDied);
  VehicleInputManager::OnChangedCamera.Add(this, &LN_CarCamera::OnChangedCamera);
}

void LN_CarCamera::OnDisable() {
  LN_GamePlayHandler::OnPlayerSpawned.Remove(this, &LN_CarCamera::OnPlayerSpawned);
  LN_GamePlayHandler::OnPlayerDied.Remove(this, &LN_CarCamera::OnPlayerDied);
  VehicleInputManager::OnChangedCamera.Remove(this, &LN_CarCamera::OnChangedCamera);
}

void LN_CarCamera::ChangeCamera() { cameraSwitchCount = cameraSwitchCount + 1 >= 3 ? 0 : cameraSwitchCount + 1; }

// Until this runs LateUpdate returns at once, as there is no car. The hood mount and the mirrors
// may both be absent, and their users check for that.
void LN_CarCamera::OnPlayerSpawned(LN_PlayerHandler* player) {
  playerCar = player->transform();
  playerRigid = player->Rigid();
  hoodCam = player->GetComponentInChildren<Kinemo_HoodCamera>(true);
  mirrors = engine::GameObject::Find("Mirrors");
}

// Nothing in this class clears the flag, so the crash view stays from here on.
void LN_CarCamera::OnPlayerDied(LN_PlayerHandler*, const std::array<int, 4>&) { gameover = true; }

void LN_CarCamera::FixedUpdate() {
  if (!playerRigid) return;
  // Metres per second to km/h: 10 m/s gives 36.
  const float kmh = playerRigid->velocity().magnitude() * 3.6f;
  // Closes part of the gap per step: with a 0.02 s step that is 3 percent, so 0 moves to 3 when
  // the car does 100.
  speed += (kmh - speed) * Mathf::Clamp01(1.5f * engine::Time::deltaTime());
}

// Solves the chase for a target that moves evenly from `pastTarget` to `target` during the frame,
// so the result depends little on frame rate. With both targets at 10, the follower at 0 and k =
// 1, v is 0 and the result is 10 - 10 * 0.368 = 6.32.
Vector3 LN_CarCamera::SmoothApproach(const Vector3& pastPosition, const Vector3& pastTarget, const Vector3& target,
                                     float speed) {
  if (!(engine::Time::timeScale() > 0) || speed == 0 || !std::isfinite(speed)) return pastPosition;
  // The small addend keeps k above zero for the division when the frame time is 0.
  const float k = speed * engine::Time::deltaTime() + 0.00001f;
  const Vector3 v = (target - pastTarget) / k;
  return target - v + (pastPosition - pastTarget + v) * std::exp(-k);
}

void LN_CarCamera::LateUpdate() {
  if (!playerCar) return;
  engine::Transform* self = transform();
  const float dt = engine::Time::deltaTime();
  const float sinceLoad = engine::Time::time() - loadedAt_;
  if (sinceLoad < 1.5f || !playerRigid) {
    self->SetPosition(self->position() + Vector3::forward() * (3 * dt));
  } else {
    if (cam) cam->fieldOfView += (targetFieldOfView - cam->fieldOfView) * Mathf::Clamp01(3 * dt);
    if (gameover) {
      CrashView();
    } else {
      switch (cameraMode) {
        case Top:
          ShowMirrors(false);
          TopView(sinceLoad);
          break;
        case TPS:
          ShowMirrors(false);
          ChaseView();
          break;
        case FPS:
          if (hoodCam) {
            ShowMirrors(true);
            HoodView();
          } else {
            // A car without hood mount cannot show this view.
            cameraSwitchCount = cameraSwitchCount + 2 >= 3 ? 0 : cameraSwitchCount + 2;
          }
          break;
      }
      // Taken over after the view has been drawn, so a switch shows from the next LateUpdate.
      cameraMode = static_cast<CameraMode>(cameraSwitchCount);
    }
  }
  // Recorded on every path, the opening drift included, because SmoothApproach starts from last
  // frame's positions.
  pastFollowerPosition = self->position();
  pastTargetPosition = targetPosition;
  currentT = self->position().z - oldT;
  oldT = self->position().z;
}

void LN_CarCamera::ShowMirrors(bool shown) {
  if (mirrors) mirrors->SetActive(shown);
}

// The field of view narrows with distance to keep the wreck large: 50 degrees up close, 30 at 15
// units, 10 at 30. Past 30 units the camera jumps to a spot about 20 units from the wreck and
// waits there until the gap exceeds 30 again.
void LN_CarCamera::CrashView() {
  engine::Transform* self = transform();
  const Vector3 car = playerCar->position();
  self->LookAt(car);
  const float d = Vector3::Distance(self->position(), car);
  const float fov = 50 - 40 * Mathf::Clamp01(d / 30);
  targetFieldOfView += (fov - targetFieldOfView) * Mathf::Clamp01(3 * engine::Time::deltaTime());
  if (d <= 30) return;
  // Ahead of the wreck, or behind it when it slides backwards.
  const bool backwards = playerCar->InverseTransformDirection(playerRigid->velocity()).z < 0;
  self->SetPosition(car + Vector3::forward() * (backwards ? -20.0f : 20.0f) + Vector3::up() * 2 +
                    Vector3::right() * engine::Random::Range(-2.0f, 2.0f));
}

void LN_CarCamera::TopView(float sinceLoad) {
  engine::Transform* self = transform();
  const float dt = engine::Time::deltaTime();
  self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::Euler(rotation, 0, 0), 2 * dt));
  const Vector3 f = self->rotation() * Vector3::forward();
  // Only z follows the car. With the settled 30 degree pitch and distance 12 the camera sits about
  // 10.4 units behind at a fixed height of 8.5, and x stays at 0 however the car steers.
  targetPosition = Vector3(-f.x * distance, height, playerCar->position().z - f.z * distance);
  // From 1.5 to 3 seconds the approach speed grows from zero, which blends out of the opening
  // drift; at 2.5 seconds and 100 km/h it is 50. After that the camera is locked to the target.
  if (sinceLoad < 3)
    self->SetPosition(SmoothApproach(pastFollowerPosition, pastTargetPosition, targetPosition,
                                     speed * 0.5f * Mathf::Clamp(engine::Time::time() - loadedAt_ - 1.5f, 0.0f, 10.0f)));
  else
    self->SetPosition(targetPosition);
  targetFieldOfView = topFOV;
}

void LN_CarCamera::ChaseView() {
  engine::Transform* self = transform();
  self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::Euler(rotation / 3, 0, 0),
                                      2 * engine::Time::deltaTime()));
  const Vector3 car = playerCar->position();
  // The offset runs along world z, not the car's heading: with the defaults about 6.9 units back
  // and 2.8 high. A turning car is followed by the aim, 3 units ahead of it.
  targetPosition = Vector3(car.x, height / 3, car.z - distance / 1.75f);
  self->SetPosition(targetPosition);
  self->LookAt(car + playerCar->forward() * 3);
  targetFieldOfView = tpsFOV;
}

void LN_CarCamera::HoodView() {
  engine::Transform* self = transform();
  self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::identity(), 2 * engine::Time::deltaTime()));
  if (tiltCameraOnFPSMode) {
    // Sideways speed in the car's own frame: 4 m/s to the right gives 2 degrees of yaw and -2 of
    // roll.
    const float v = playerCar->InverseTransformDirection(playerRigid->velocity()).x;
    self->SetLocalRotation(Quaternion::Euler(self->localEulerAngles().x, v * 0.5f, v * -0.5f));
  }
  self->SetPosition(hoodCam->transform()->position());
  targetFieldOfView = fpsFOV;
}
