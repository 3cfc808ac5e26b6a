#pragma once

#include <string>
#include <vector>

#include "engine/vehicle/VehicleApi.h"

/// The gearbox kinds the player can pick.
enum class TransmissionType { Manual = 0, Automatic = 1, Automatic_DNRP = 2 };

/// The vehicle package's settings asset ("Kinemo_Settings" in the resources): physics and input
/// switches, the driving behaviour presets and the one in use, layer names and light choices.
class Kinemo_Settings {
 public:
  /// One driving behaviour preset.
  struct BehaviorType {
    /// The player's controls sensitivity; scales the steering speeds of every preset.
    static float sensitivityMultiplier;

    struct CurveKey {
      float time = 0, value = 0;
      template <class V>
      void Fields(V& v) {
        v("time", time);
        v("value", value);
      }
    };

    std::string behaviorName = "New Behavior";
    bool ABS = true, ESP = true, TCS = true;
    bool fullCenterHelper = false;
    bool steeringHelper = true, tractionHelper = true;
    bool angularDragHelper = false, driftMode = false;
    float driftTorqueForce = 1;
    float driftForwardForce = 3500;
    float driftSidewaysForce = 1000;
    bool driftAngleLimiter = false;
    float driftAngleLimit = 30;
    float driftAngleCorrectionFactor = 3;
    float steeringCurvePower = 2;
    /// Steering angle by speed in km/h.
    std::vector<CurveKey> steeringCurve = {{0, 40}, {50, 20}, {100, 11}, {150, 6}, {200, 5}};
    float steeringSensitivity = 1;
    float sharpnessPower = 0.5f;
    float inputSensitivity = 6;
    float inputGravity = 9;
    bool counterSteering = true, limitSteering = true;
    float buttonInputSensitivity = 6;
    float buttonInputGravity = 9;
    int differentialType = 0;
    float counterSteeringMinimum = 0.5f, counterSteeringMaximum = 1;
    float steeringSpeedMinimum = 0.5f, steeringSpeedMaximum = 1;
    float steeringHelperStrengthMinimum = 0.1f, steeringHelperStrengthMaximum = 1;
    float tractionHelperStrengthMinimum = 0.1f, tractionHelperStrengthMaximum = 1;
    float angularDrag = 0.1f;
    float angularDragHelperMinimum = 0.1f, angularDragHelperMaximum = 1;
    float antiRollMinimum = 1000;
    float gearShiftingThreshold = 0.8f;
    float gearShiftingDelayMinimum = 0.15f, gearShiftingDelayMaximum = 0.5f;
    float forwardExtremumSlip_F = 0.4f, forwardExtremumValue_F = 1, forwardAsymptoteSlip_F = 0.8f,
          forwardAsymptoteValue_F = 0.5f;
    float forwardExtremumSlip_R = 0.4f, forwardExtremumValue_R = 0.95f, forwardAsymptoteSlip_R = 0.75f,
          forwardAsymptoteValue_R = 0.5f;
    float sidewaysExtremumSlip_F = 0.4f, sidewaysExtremumValue_F = 1, sidewaysAsymptoteSlip_F = 0.5f,
          sidewaysAsymptoteValue_F = 0.75f;
    float sidewaysExtremumSlip_R = 0.4f, sidewaysExtremumValue_R = 1.05f, sidewaysAsymptoteSlip_R = 0.5f,
          sidewaysAsymptoteValue_R = 0.8f;

    float InputSensitivity() const { return inputSensitivity * sensitivityMultiplier; }
    float InputGravity() const { return inputGravity * sensitivityMultiplier; }
    /// 1 / steering curve at the speed, to the power steeringCurvePower x sharpnessPower.
    float GetSharpnessMultiplier(float carSpeed) const;

    template <class V>
    void Fields(V& v);
  };

  /// The asset, loaded once. A missing or unreadable asset logs one error and serves the defaults.
  static Kinemo_Settings* Instance();

  /// The preset at behaviorSelectedIndex while overrideBehavior is set; none otherwise.
  BehaviorType* SelectedBehaviorType();
  /// Touch driving controls are always on.
  bool mobileControllerEnabled() const { return true; }
  void SetMobileControllerEnabled(bool) {}

  bool multithreading = true;
  int behaviorSelectedIndex = 0;
  bool overrideFPS = true, overrideFixedTimeStep = true;
  float fixedTimeStep = 0.02f;
  bool overrideAutoSyncTransforms = true, autoSyncTransforms = true;
  float maxAngularVelocity = 6;
  int maxFPS = 60;
  bool overrideBehavior = true;
  std::vector<BehaviorType> behaviorTypes;
  bool useFixedWheelColliders = true, autoReset = true, useTelemetry = false, useInputDebugger = false;
  bool useNewInputSystem = true, autoSaveLoadInputRebind = true;
  TransmissionType transmissionType = TransmissionType::Manual;
  engine::vehicle::MobileController mobileController = engine::vehicle::MobileController::TouchScreen;
  float gyroSensitivity = 2.5f;
  bool setLayers = true;
  std::string KinemoLayer = "Kinemo_Vehicle";
  std::string KinemoWheelColliderLayer = "Kinemo_WheelCollider";
  std::string KinemoDetachablePartLayer = "Kinemo_DetachablePart";
  std::string KinemoPropLayer = "Kinemo_Prop";
  bool useHeadLightsAsVertexLights = false, useBrakeLightsAsVertexLights = true,
       useReverseLightsAsVertexLights = true, useIndicatorLightsAsVertexLights = true,
       useOtherLightsAsVertexLights = true;

  template <class V>
  void Fields(V& v);
};
