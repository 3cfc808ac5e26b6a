#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Volume;
class VolumeProfile;
}
class Kinemo_Camera;
class RadialBlurEffectVolumeComponent;

/// Drives the radial blur's radius with the player car's speed.
class Kinemo_CameraBlur : public engine::MonoBehaviour {
 public:
  float multiplier = 1;
  engine::Ref<engine::render::Volume> volume;
  /// km/h
  float minSpeed = 50;
  float maxSpeed = 150;
  float minBlur = 0;
  float maxBlur = 0.5f;
  float minBlurFPS = 0;
  float maxBlurFPS = 0.2f;
  engine::Ref<Kinemo_Camera> manager;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Writes the blur radius; logs when the volume has no blur.
  void SetBlur(float value);
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// The radius at a signed speed (km/h) in the chase or the hood view.
  float BlurFor(float signedSpeed, bool hoodView) const;

 private:
  // The profile is held so the blur outlives a volume destroyed before this component.
  std::shared_ptr<engine::render::VolumeProfile> profile_;
  RadialBlurEffectVolumeComponent* radialBlur_ = nullptr;
};
