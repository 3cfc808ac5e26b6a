/*
 * Turns the rain amount into a curved amount and a scene fog density, and hands the lightning
 * amount to the storm as a strike probability. Awake measures the scene's own fog, picks the
 * quality tier and loads the saved amounts. SetRain recomputes the weather's fog density, while
 * LateUpdate recomputes the closed-space factor from the camera's view. Both end in ApplyFog,
 * which writes the product of the two, so neither path has to know the other's last result.
 */
#include "weather/WeatherManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/storm/Thunderstorm.h"
#include "weather/ClosedSpaceFogVolume.h"

namespace Weather {
namespace {

constexpr const char* kUseRainDropsKey = "UseRainDrops";
constexpr const char* kUseLowQualityRainDropsKey = "UseLowQualityRainDrops";

engine::Ref<WeatherManager>& Cached() {
  static engine::Ref<WeatherManager> instance;
  return instance;
}

// The static reference can outlive the manager it names, so a reset empties it.
const bool registered = engine::OnReset([] { Cached() = nullptr; });

}  // namespace

WeatherManager* WeatherManager::Instance() {
  auto& cached = Cached();
  if (cached) return cached.get();
  // Only when no manager has made itself known, so at most once per scene.
  if (auto* found = engine::FindObjectOfType<WeatherManager>()) {
    cached = found;
    return found;
  }
  // Its creation steps run with rain still allowed; only then is the rain taken away.
  auto* made = engine::GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
  cached = made;
  made->rainAllowed = false;
  made->_rain = 0;
  return made;
}

void WeatherManager::SetRain(float value) {
  _rain = value;
  if (particleAmountCurve) _rainCurved = particleAmountCurve->Evaluate(value);
  UpdateWeatherFog();
}

void WeatherManager::SetRainQuality(RainQualityEnum quality) {
  _rainQuality = quality;
  const bool low = quality == RainQualityEnum::Low;
  engine::PlayerPrefs::SetInt(kUseLowQualityRainDropsKey, low ? 1 : 0);
  if (low)
    engine::render::Shader::EnableKeyword(LowQualityKeyword);
  else
    engine::render::Shader::DisableKeyword(LowQualityKeyword);
}

void WeatherManager::SaveParams() {
  engine::PlayerPrefs::SetFloat(RainKey, Rain());
  engine::PlayerPrefs::SetFloat(LightingKey, _lighting);
}

void WeatherManager::GetParams() {
  // A missing key falls back to the current amount. Going through SetRain brings the curve and the
  // fog up to date as well.
  SetRain(engine::PlayerPrefs::GetFloat(RainKey, Rain()));
  _lighting = engine::PlayerPrefs::GetFloat(LightingKey, _lighting);
}

void WeatherManager::ApplyParams() {
  if (auto* storm = engine::storm::Thunderstorm::Instance()) storm->SetStrikeProbability(_lighting);
}

void WeatherManager::ResetValues() {
  SetRain(DefaultRain);
  _lighting = DefaultLighting;
}

float WeatherManager::FogMultiplier() const {
  // 8 for the thinnest scene fog, 2.5 for the thickest; left unclamped beyond them.
  return 8.0f + 5.5f * (fogIntensityInitial - 0.001f) / -0.014f;
}

void WeatherManager::UpdateWeatherFog() {
  const float w = engine::Mathf::Clamp01(RainCurved());
  // Blends from the scene's fog at no rain to its multiplied value at full curved rain. A scene
  // density of 0.008 has a multiplier of 5.25, so full rain gives 0.042 and a curved amount of 0.5
  // gives 0.025.
  weatherFogDensity = fogIntensityInitial + (fogIntensityInitial * FogMultiplier() - fogIntensityInitial) * w;
  ApplyFog();
}

void WeatherManager::ApplyFog() {
  const float density = fogFactor * weatherFogDensity;
  engine::render::RenderSettings::SetFogDensity(density);
  debugWeatherDensity = weatherFogDensity;
  debugFogFactor = fogFactor;
  debugFogDensity = density;
}

void WeatherManager::Awake() {
  Cached() = engine::Ref<WeatherManager>(this);
  // Must come before SetRain or GetParams: both scale the fog from this measured density, and
  // measuring after they had written would compound the rain's fog.
  fogIntensityInitial = weatherFogDensity = engine::render::RenderSettings::fogDensity();
  RainQualityEnum quality = RainQualityEnum::Off;
  if (rainAllowed && engine::PlayerPrefs::GetInt(kUseRainDropsKey, 0) == 1)
    quality = engine::PlayerPrefs::GetInt(kUseLowQualityRainDropsKey, 0) == 1 ? RainQualityEnum::Low
                                                                               : RainQualityEnum::High;
  SetRainQuality(quality);
  if (rainAllowed) {
    GetParams();
  } else {
    SetRain(0);
    _lighting = 0;
  }
  ApplyParams();
}

void WeatherManager::LateUpdate() {
  // Without a main camera the last known view stays in use.
  if (auto* camera = engine::render::Camera::main()) viewTransform = camera->transform();
  float f = 0;
  if (viewTransform)
    f = ClosedSpaceFogVolume::GetFogFreeDistance(viewTransform->position(), viewTransform->forward(), fogBehindFactor);
  debugFogFreeDistance = f;
  const float target = ClosedSpaceFogVolume::FogFactor(f, fogMatchDistance);
  // fogFactorVelocity carries the damping speed from frame to frame. A smoothing time of zero or
  // less jumps straight to the target.
  if (fogSmoothTime > 0)
    fogFactor = engine::Mathf::SmoothDamp(fogFactor, target, fogFactorVelocity, fogSmoothTime,
                                          engine::Mathf::Infinity, engine::Time::deltaTime());
  else
    fogFactor = target;
  ApplyFog();
}

// Writes the density without the closed-space factor, so a scene left from inside a tunnel does
// not stay thinned.
void WeatherManager::OnDisable() { engine::render::RenderSettings::SetFogDensity(weatherFogDensity); }

void WeatherManager::OnDestroy() {
  // A later manager's Awake takes over the reference, so an earlier one destroyed afterwards must
  // leave it alone.
  if (Cached().get() == this) Cached() = nullptr;
}

}  // namespace Weather
