/*
 * Turns the car's speed into amplitude and frequency of the rig's noise component in every
 * LateUpdate. OnEnable looks the component up under `cam`; without it nothing runs. The camera
 * mode selects the value set and multiplier, and SpeedRamp does the interpolation.
 */
#include "camera/Kinemo_CameraShake.h"

#include "camera/Kinemo_Camera.h"
#include "camera/SpeedRamp.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/vehicle/VehicleController.h"

float Kinemo_CameraShake::Remap(float value, float from1, float to1, float from2, float to2) {
  return camera::Remap(value, from1, to1, from2, to2);
}

void Kinemo_CameraShake::OnEnable() {
  if (cam) noise_ = cam->GetComponentInChildren<engine::render::CameraRigNoise>(true);
}

float Kinemo_CameraShake::Gain(float lo, float hi, float signedSpeed) const {
  return camera::SpeedRamp(lo, hi, signedSpeed, minSpeed, maxSpeed);
}

void Kinemo_CameraShake::LateUpdate() {
  if (!noise_) return;
  engine::vehicle::VehicleController* car = manager ? manager->cameraTarget().playerVehicle.get() : nullptr;
  if (!car) {
    // With no car the amplitude alone goes to zero; the frequency keeps its last value.
    noise_->amplitudeGain = 0;
    return;
  }
  int mode = manager->cameraMode();
  // The views that ride on the car shake less.
  if (mode == Kinemo_Camera::FPS || mode == Kinemo_Camera::WHEEL) {
    float m = multiplierFps, h = HalfMultiplierFps();
    noise_->amplitudeGain = Gain(minAmplitudeFPS * m, maxAmplitudeFPS * m, car->speed);
    noise_->frequencyGain = Gain(minFrequencyFPS * h, maxFrequencyFPS * h, car->speed);
  } else {
    float m = multiplier, h = HalfMultiplier();
    // With the header's defaults, 100 km/h lies halfway between 50 and 150, so the amplitude is
    // 0.25 and the frequency 0.35.
    noise_->amplitudeGain = Gain(minAmplitude * m, maxAmplitude * m, car->speed);
    noise_->frequencyGain = Gain(minFrequency * h, maxFrequency * h, car->speed);
  }
}
