#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/vehicle/VehicleComponent.h"

class Kinemo_BodyTilt_Anchor;

/// Rolls the visible body with the wheels' sideways slip, through the anchor its parts follow.
class Kinemo_BodyTilt : public engine::vehicle::VehicleComponent {
 public:
  /// Degrees: x the roll, y the pitch (always 0).
  engine::Vector2 currentAngle;
  engine::Quaternion rotation = engine::Quaternion::identity();
  /// The largest roll in degrees.
  float maxTiltAngle = 2;
  float tiltMultiplier = 1;
  /// Mean sideways slip of the wheels in the last physics step.
  float acceleration = 0;

  /// The anchor among the children, made on a new child when there is none; placed at the centre of mass.
  Kinemo_BodyTilt_Anchor* Anchor();
  /// The roll in degrees for a mean sideways slip.
  static float Roll(float meanSlip, float tiltMultiplier, float maxTiltAngle);

  void Reload() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  engine::Ref<Kinemo_BodyTilt_Anchor> _anchor;
};
