/*
 * Turns a 0..1 slider value into light strength, at start and on each SetIntensity call; 0.5 gives
 * 15, and anything under 0.01 disables the light.
 */
#include "drone/DroneSpotLight.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/ui/Slider.h"

namespace Corvane::Drone {

void DroneSpotLight::SetIntensity(float value) {
  if (!_spotLight) return;
  _spotLight->renderMode = engine::render::Light::RenderMode::ForcePixel;
  value = engine::Mathf::Clamp01(value);
  _spotLight->intensity = value * IntensityMultiplier;
  _spotLight->SetEnabled(value >= EnableThreshold);
}

void DroneSpotLight::Start() { SetIntensity(_slider ? _slider->value() : 0); }

}  // namespace Corvane::Drone
