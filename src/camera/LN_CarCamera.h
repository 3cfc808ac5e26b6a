#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/CarCameraChanger.h"

#include <array>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
namespace render {
class Camera;
}
}  // namespace engine

class Kinemo_HoodCamera;
class LN_PlayerHandler;

/// The older three-view car camera (top, chase, hood) with a crash view; it acts only in a scene
/// that holds one.
class LN_CarCamera : public CarCameraChanger {
 public:
  enum CameraMode { Top = 0, TPS = 1, FPS = 2 };

  CameraMode cameraMode = Top;
  int cameraSwitchCount = 0;
  engine::Ref<Kinemo_HoodCamera> hoodCam;
  bool tiltCameraOnFPSMode = true;
  float targetFieldOfView = 50;
  float topFOV = 48, tpsFOV = 55, fpsFOV = 65;
  engine::Ref<engine::Transform> playerCar;
  engine::Ref<engine::Rigidbody> playerRigid;
  bool gameover = false;
  engine::Ref<engine::render::Camera> cam;
  engine::Vector3 targetPosition{0, 0, 50};
  engine::Vector3 pastFollowerPosition, pastTargetPosition;
  float distance = 12, height = 8.5f;
  /// Degrees.
  float rotation = 30;
  float currentT = 0, oldT = 0;
  /// km/h, smoothed.
  float speed = 0;
  engine::Ref<engine::GameObject> mirrors;

  /// Next of the three views.
  void ChangeCamera() override;

  /// `target` reached from `past` along the exponential approach at `speed`; `past` when the
  /// clock stands or the speed is zero or not finite.
  static engine::Vector3 SmoothApproach(const engine::Vector3& pastPosition, const engine::Vector3& pastTarget,
                                        const engine::Vector3& target, float speed);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void OnPlayerSpawned(LN_PlayerHandler* player);
  void OnPlayerDied(LN_PlayerHandler* player, const std::array<int, 4>& results);
  void OnChangedCamera() { ChangeCamera(); }
  void CrashView();
  void TopView(float sinceLoad);
  void ChaseView();
  void HoodView();
  void ShowMirrors(bool shown);

  /// The scene's load, taken as this camera's creation.
  float loadedAt_ = 0;
};
