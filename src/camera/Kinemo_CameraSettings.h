#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class Kinemo_Camera;
class Kinemo_CameraShake;
class Kinemo_CameraBlur;

/// The player's camera tuning of a race scene, kept in the plain preferences.
class Kinemo_CameraSettings : public engine::MonoBehaviour {
 public:
  static constexpr const char* HeightKey = "CamHeight";
  static constexpr const char* DistanceKey = "CamDistance2";
  static constexpr const char* PitchKey = "CamPitch";
  static constexpr const char* DinamicsKey = "CamDinamics";
  static constexpr const char* RotationKey = "CamRotation";
  static constexpr const char* ShakeKey = "CamShake";
  static constexpr const char* FovMinKey = "CamFov2";
  static constexpr const char* BlurKey = "CBlur";
  static constexpr const char* HeightFpsKey = "CamHeightFps";
  static constexpr const char* DistanceFpsKey = "CamDistanceFps";
  static constexpr const char* DinamicsFpsKey = "CamDinamicsFps";
  static constexpr const char* ShakeFpsKey = "CamShakeFps";
  static constexpr const char* FovFpsKey = "CamFovFps";

  static constexpr float DefaultHeight = -0.15f;
  static constexpr float DefaultDistance = -1.05f;
  static constexpr float DefaultPitch = 8;
  static constexpr float DefaultDinamics = 1.3f;
  static constexpr float DefaultRotation = 0.35f;
  static constexpr float DefaultShake = 1;
  static constexpr float DefaultFovMin = 65;
  static constexpr float DefaultBlur = 1;
  static constexpr float DefaultHeightFps = 0;
  static constexpr float DefaultDistanceFps = 0;
  static constexpr float DefaultDinamicsFps = 1;
  static constexpr float DefaultShakeFps = 1;
  static constexpr float DefaultFovFps = 80;

  engine::Ref<Kinemo_Camera> camera;
  engine::Ref<Kinemo_CameraShake> cameraShake;
  engine::Ref<Kinemo_CameraBlur> cameraBlur;

  float Height = DefaultHeight;
  float Distance = DefaultDistance;
  float Pitch = DefaultPitch;
  float Dinamics = DefaultDinamics;
  float Rotation = DefaultRotation;
  float Shake = DefaultShake;
  float FovMin = DefaultFovMin;
  float Blur = DefaultBlur;
  float HeightFps = DefaultHeightFps;
  float DistanceFps = DefaultDistanceFps;
  float DinamicsFps = DefaultDinamicsFps;
  float ShakeFps = DefaultShakeFps;
  float FovFps = DefaultFovFps;

  /// The settings of the current race scene, or null.
  static Kinemo_CameraSettings* Instance();

  void Awake() override;

  float FovMax() const;
  float FovMaxFps() const;
  /// Each field from its preference; a missing one keeps the field's value.
  void GetParams();
  /// Writes the fields into the camera, the shake and the blur.
  void ApplyParams();
  void SaveParams();
  /// Back to the defaults; nothing saved or applied.
  void ResetValues();
};
