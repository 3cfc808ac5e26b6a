#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}
namespace engine::render {
class CameraRig;
}

namespace Corvane::Drone {

/// The drone body: flies its rigid body where the camera looks and turns the look angles
/// smoothly into the virtual camera's world rotation.
class DroneController : public engine::MonoBehaviour {
 public:
  static constexpr float PitchLimit = 88;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::render::CameraRig> virtualCamera;
  /// m/s² at full input.
  float acceleration = 50;
  /// Velocity damping, 1/s.
  float dampingCoefficient = 5;
  /// How fast the look follows its targets, 1/s.
  float rotationSmoothness = 4;

  /// Raised with the whole turns (degrees) taken off both yaws when the look leaves -360..360.
  engine::Event<float> YawWrapped;

  /// Gathers this frame's input, x right, y up, z forward in the camera's frame.
  void Move(engine::Vector3 local);
  /// x turns the yaw, y the pitch (screen-up positive), degrees.
  void Rotate(engine::Vector2 delta);
  void SetLookAngles(float pitch, float yaw);
  /// Aims the targets at that rotation, turning the short way round.
  void SetLookTarget(const engine::Quaternion& rotation);
  /// Jumps the look and the camera to that rotation at once.
  void ResetLook(const engine::Quaternion& rotation);
  void SnapTo(const engine::Vector3& euler);
  static float NormalizePitch(float pitch);
  void KeepYawInRange();

  float TargetPitch() const { return targetX_; }
  float TargetYaw() const { return targetY_; }
  float CurrentPitch() const { return currentX_; }
  float CurrentYaw() const { return currentY_; }
  void SetTargetPitch(float pitch) { targetX_ = pitch; }
  void SetTargetYaw(float yaw) { targetY_ = yaw; }

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ApplyRotation();

  engine::Vector3 movement_;
  int movementFrame_ = -1;
  float targetX_ = 0, targetY_ = 0;
  float currentX_ = 0, currentY_ = 0;
};

}  // namespace Corvane::Drone
