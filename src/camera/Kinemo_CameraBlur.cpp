/*
 * Turns the followed car's speed into a blur radius each late frame and writes it to the radial
 * blur found in the volume's profile. Start has to find that component first, or each write only
 * logs an error. Disabling or destroying writes a zero radius, so no blur is left in the profile.
 */
#include "camera/Kinemo_CameraBlur.h"

#include "camera/Kinemo_Camera.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "camera/SpeedRamp.h"
#include "engine/core/Debug.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/VehicleController.h"

void Kinemo_CameraBlur::Start() {
  if (volume) profile_ = volume->profile;
  if (profile_) radialBlur_ = profile_->TryGet<RadialBlurEffectVolumeComponent>();
}

float Kinemo_CameraBlur::Remap(float value, float from1, float to1, float from2, float to2) {
  return camera::Remap(value, from1, to1, from2, to2);
}

float Kinemo_CameraBlur::BlurFor(float signedSpeed, bool hoodView) const {
  float lo = hoodView ? minBlurFPS : minBlur;
  // The multiplier scales only the upper end: at 2, the default chase range becomes 0 to 1.
  float hi = (hoodView ? maxBlurFPS : maxBlur) * multiplier;
  return camera::SpeedRamp(lo, hi, signedSpeed, minSpeed, maxSpeed);
}

void Kinemo_CameraBlur::LateUpdate() {
  engine::vehicle::VehicleController* car = manager ? manager->cameraTarget().playerVehicle.get() : nullptr;
  SetBlur(car ? BlurFor(car->speed, manager->cameraMode() == Kinemo_Camera::FPS) : 0.0f);
}

void Kinemo_CameraBlur::OnDisable() { SetBlur(0); }

void Kinemo_CameraBlur::OnDestroy() { SetBlur(0); }

void Kinemo_CameraBlur::SetBlur(float value) {
  if (!radialBlur_) {
    engine::Debug::LogError("RadialBlur is null.");
    return;
  }
  radialBlur_->radius.value = value;
}
