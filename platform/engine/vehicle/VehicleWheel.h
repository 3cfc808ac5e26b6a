#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::vehicle {

/// One wheel of the car: its engine wheel collider, its role on the car and its visual model.
class VehicleWheel : public VehicleComponent {
 public:
  float width = 0.25f;
  /// Degrees.
  float camber = 0;
  float caster = 0;
  /// Sideways offset of the model, m.
  float offset = 0;
  Ref<Transform> wheelModel;
  /// Driven by the engine, steered, held by the handbrake.
  bool isPower = false;
  bool isSteering = false;
  bool isHandbrake = false;
  float maxBrakeTorque = 3000;
  float maxSteerAngle = 40;
  /// Whether the visual follows the collider each frame.
  bool alignWheels = true;
  bool drawSkid = true;

  /// Slip of the last physics step.
  float wheelSlipAmountSideways = 0;
  float wheelSlipAmountForward = 0;

  /// The collider on this object (found on first use).
  WheelCollider* wheelCollider();
  /// Records the configured suspension travel once; true when it recorded it now.
  bool SetEditorSuspensionDistance();
  float editorSuspensionDistance() const { return editorSuspensionDistance_; }
  /// Moves the visual model to the collider's wheel pose, with camber and offset.
  void AlignWheel();
  /// Reads the slip of the last step.
  void ReadSlip();

  void Update() override;

 private:
  Ref<WheelCollider> collider_;
  float editorSuspensionDistance_ = -1;
};

}  // namespace engine::vehicle
