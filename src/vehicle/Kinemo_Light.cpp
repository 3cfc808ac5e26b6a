/*
 * Drives one lamp of a car from the state of the car's lights. Update picks a target intensity for
 * the lamp type, eases the light source towards it, and feeds the eased value to the emissive
 * materials and the lens flare, so all three fade together. Collisions wear down the strength
 * until the lamp breaks, which forces the target to 0 until OnRepair. Without a car, its lights or
 * a light source, Update does nothing.
 */
#include "vehicle/Kinemo_Light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"

using engine::Color;
using engine::render::MaterialRef;
using engine::render::Renderer;
using engine::vehicle::VehicleLights;

namespace {

// Brake lamps double as tail lamps on cars without separate ones.
constexpr float kTailGlow = 0.3f;

// The pointer leads into the renderer's own list, so writing through it replaces the material
// there.
MaterialRef* Slot(Renderer& renderer, int index) {
  if (index < 0 || static_cast<size_t>(index) >= renderer.sharedMaterials.size()) return nullptr;
  return &renderer.sharedMaterials[static_cast<size_t>(index)];
}

// The renderer's slot gets its own copy of the material, so other cars' lamps stay as they are.
MaterialRef CopyInto(Renderer& renderer, int index) {
  MaterialRef* slot = Slot(renderer, index);
  if (!slot || !*slot) return nullptr;
  *slot = std::make_shared<engine::render::Material>(**slot);
  // Slot and caller share this one copy, so a colour set on it later shows on the renderer. On
  // null the caller's reference stays empty and the next update tries again.
  return *slot;
}

}  // namespace

engine::render::Light* Kinemo_Light::LightSource() {
  if (!_lightSource) _lightSource = GetComponent<engine::render::Light>();
  return _lightSource.get();
}

VehicleLights* Kinemo_Light::Lights() {
  auto* car = CarController();
  return car ? car->Lights() : nullptr;
}

void Kinemo_Light::FindMainCamera() { mainCam = engine::render::Camera::main(); }

Color Kinemo_Light::GetLightColor() {
  auto* light = LightSource();
  return light ? light->color : Color::white();
}

void Kinemo_Light::SetLightColor(const Color& color) {
  if (auto* light = LightSource()) light->color = color;
}

void Kinemo_Light::Start() {
  // Kept so that OnRepair can give back the full strength.
  orgStrength = strength;
  if (useLensFlares) {
    lensFlare_SRP = GetComponent<engine::render::LensFlare>();
    FindMainCamera();
    cameraLookupLeft_ = 1;
  }
}

float Kinemo_Light::TargetIntensity(const VehicleLights& l, bool lightsFlash, float current) const {
  const float I = intensity;
  switch (lightType) {
    case LightType::Headlight_LowBeam:
    case LightType::Taillight:
      return l.lowBeamHeadlights ? I : 0;
    case LightType::Headlight_HighBeam: {
      bool lit = l.highBeamHeadlights || lightsFlash;
      // This overrides flashing too: with low beams required but off, the lamp stays dark.
      // Otherwise high beam and flash together double the intensity, from 2 to 4.
      if (l.highBeamWithLowBeamOnly && !l.lowBeamHeadlights) lit = false;
      float factor = l.highBeamHeadlights && lightsFlash ? 2.0f : 1.0f;
      return lit ? factor * I : 0;
    }
    case LightType::Brakelight: {
      // With intensity 1, low beams on and no separate tail lamp, the lamp glows at 0.3 and goes
      // to 1 under braking, as clamp cuts 1.3 back to the intensity.
      float base = l.tailLightFound ? 0 : (l.lowBeamHeadlights ? kTailGlow : 0);
      return l.brakeLights ? std::clamp(base + I, 0.0f, I) : base;
    }
    case LightType::Reverselight:
      return l.reverseLights ? I : 0;
    case LightType::IndicatorLeftLight:
    case LightType::IndicatorRightLight: {
      bool side = lightType == LightType::IndicatorLeftLight ? l.indicatorsLeft : l.indicatorsRight;
      // With shader animation the lamp stays lit until the timer reaches 1, because the shader's
      // _Timer value shapes the blink; otherwise it is lit for the first half only.
      float onFor = useShaderAnimation ? 1.0f : 0.5f;
      return (side || l.indicatorsAll) && l.indicatorTimer < onFor ? I : 0;
    }
  }
  // A type not handled above keeps its present intensity.
  return current;
}

float Kinemo_Light::FlareBrightness(float angle, float distance, float flareBrightness) {
  // Straight on (or the camera at the lamp itself) the flare has its full brightness.
  if (std::fabs(angle) < 1e-5f || !(distance > 0)) return std::max(flareBrightness, 0.0f);
  // At 30 degrees, distance 8 and brightness 1.5 this gives 0.7 * 1.5 / 3 = 0.35. From 100 degrees
  // on the angle factor is zero or negative, and the flare is off.
  float brightness = ((300 - 3 * angle) / 300) * (8 / distance * flareBrightness) / 3;
  return std::max(brightness, 0.0f);
}

void Kinemo_Light::Update() {
  VehicleLights* lights = Lights();
  engine::render::Light* light = LightSource();
  if (!lights || !light) return;
  // Counts down one second between camera lookups, so a changed main camera is picked up without a
  // search each frame.
  if (useLensFlares && (cameraLookupLeft_ -= engine::Time::deltaTime()) <= 0) {
    FindMainCamera();
    cameraLookupLeft_ = 1;
  }
  auto* car = CarController();
  float target = TargetIntensity(*lights, car && car->lightsFlash, light->intensity);
  if (broken_) target = 0;
  // A 0.02 s frame with smoothness 0.2 covers 0.4 of the gap. The limit of 1 keeps a long frame
  // from overshooting the target.
  light->intensity += (target - light->intensity) *
                      std::clamp(engine::Time::deltaTime() * smoothness * 100, 0.0f, 1.0f);
  UpdateEmission(light->intensity, lights->indicatorTimer);
  UpdateFlare(light->intensity);
}

void Kinemo_Light::SwitchEmission(Renderer& renderer, int index, MaterialRef& working, Color& color,
                                  const std::string& colorProperty, float lit) {
  if (!working) {
    working = CopyInto(renderer, index);
    // The colour has to be read before the first write below, since an unlit lamp is painted black
    // and its lit colour would be lost.
    if (working) color = working->GetColor(engine::render::Material::PropertyToID(colorProperty));
  }
  if (!working || colorProperty.empty()) return;
  working->SetColor(engine::render::Material::PropertyToID(colorProperty), lit > 0.1f ? color : Color(0, 0, 0, 1));
}

void Kinemo_Light::UpdateEmission(float lit, float timer) {
  if (Renderer* renderer = emissiveRenderer.get()) {
    if (useShaderAnimation) {
      if (!emissiveMaterial) emissiveMaterial = CopyInto(*renderer, emissiveMaterialIndex);
      // With speed 2 and a delay of 0.1, a timer of 0.35 gives 2 * 0.25 = 0.5; before the delay
      // has passed the value stays 0.
      if (emissiveMaterial)
        emissiveMaterial->SetFloat(engine::render::Material::PropertyToID("_Timer"),
                                   std::clamp(indicatorSpeed * std::max(0.0f, timer - indicatorBeforeTime), 0.0f, 1.0f));
    }
    // A tail glow of 0.3 lies under this 0.32, so a renderer switched as a whole stays hidden,
    // while the 0.1 threshold in SwitchEmission shows it.
    if (!useMaterialEmission)
      renderer->SetEnabled(lit >= 0.32f);
    else
      SwitchEmission(*renderer, emissiveMaterialIndex, emissiveMaterial, emissiveColor, shaderKeywordEmissionColor, lit);
  }
  for (Kinemo_EmissiveRenderer& extra : additionalEmissiveRenderers)
    if (Renderer* renderer = extra.emissiveRenderer.get())
      SwitchEmission(*renderer, extra.emissiveMaterialIndex, extra.emissiveMaterial, extra.emissiveColor,
                     extra.shaderKeywordEmissionColor, lit);
}

void Kinemo_Light::UpdateFlare(float lit) {
  if (!lensFlare_SRP || !useLensFlares || !mainCam) return;
  engine::Vector3 toCamera = mainCam->transform()->position() - transform()->position();
  float angle = engine::Vector3::Angle(transform()->forward(), toCamera);
  finalFlareBrightness_ = FlareBrightness(angle, toCamera.magnitude(), flareBrightness);
  lensFlare_SRP->attenuationByLightShape = false;
  lensFlare_SRP->intensity = finalFlareBrightness_ * lit;
}

void Kinemo_Light::OnCollision(float impulse) {
  if (!enabled() || broken_) return;
  // An impulse of 2 takes 40 off the strength. Once broken, further hits are ignored.
  strength = std::max(0.0f, strength - 20 * impulse);
  if (strength <= static_cast<float>(breakPoint)) broken_ = true;
}

void Kinemo_Light::OnRepair() {
  if (!enabled()) return;
  broken_ = false;
  strength = orgStrength;
}

void Kinemo_Light::Reload() {
  // Only the output is cleared; damage stays, and Update fades the lamp in again from 0.
  if (auto* light = LightSource()) light->intensity = 0;
  finalFlareBrightness_ = 0;
}

void Kinemo_Light::OnValidate() {
  for (Kinemo_EmissiveRenderer& extra : additionalEmissiveRenderers) {
    const Color& c = extra.emissiveColor;
    // True only when all four channels are about zero, as in an entry never filled in. Opaque
    // black has alpha 1 and is kept.
    if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f) extra.emissiveColor = Color::white();
    if (extra.shaderKeywordEmissionEnable.empty()) extra.shaderKeywordEmissionEnable = "_EMISSION";
    if (extra.shaderKeywordEmissionColor.empty()) extra.shaderKeywordEmissionColor = "_EmissionColor";
  }
}
