/*
 * Declares the speed range, the noise limits of the two view groups and the multipliers that scale
 * them. Amplitude takes a multiplier in full, frequency only half of its distance from 1.
 */
#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace render {
class CameraRigNoise;
}
}  // namespace engine
class Kinemo_Camera;

/// Speed-driven noise on the camera rig; the player's settings scale it per view.
class Kinemo_CameraShake : public engine::MonoBehaviour {
 public:
  float multiplier = 1;
  float multiplierFps = 1;
  /// km/h
  float minSpeed = 50;
  float maxSpeed = 150;
  float minAmplitude = 0, maxAmplitude = 0.5f, minFrequency = 0.2f, maxFrequency = 0.5f;
  float minAmplitudeFPS = 0, maxAmplitudeFPS = 0.2f, minFrequencyFPS = 0.2f, maxFrequencyFPS = 0.5f;
  engine::Ref<Kinemo_Camera> manager;
  engine::Ref<engine::GameObject> cam;

  // Halfway between the multiplier and 1: 0 gives 0.5 and 2 gives 1.5, so a multiplier of 0 stills
  // the amplitude but not the frequency.
  float HalfMultiplier() const { return multiplier + (1 - multiplier) * 0.5f; }
  float HalfMultiplierFps() const { return multiplierFps + (1 - multiplierFps) * 0.5f; }
  static float Remap(float value, float from1, float to1, float from2, float to2);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float Gain(float lo, float hi, float signedSpeed) const;

  engine::Ref<engine::render::CameraRigNoise> noise_;
};
