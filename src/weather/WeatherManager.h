#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Transform;
}

namespace Weather {

/// The scene's weather: the player's rain and lightning amounts, the curved rain the lens drops
/// and falling rain use, the rain-drop quality tier, and the scene fog the rain thickens and
/// closed spaces thin. Every weather consumer reads it; none writes it.
class WeatherManager : public engine::MonoBehaviour {
 public:
  enum class RainQualityEnum : std::int32_t { Off = 0, Low = 1, High = 2 };

  static constexpr float DefaultRain = 0.5f;
  static constexpr float DefaultLighting = 0.0f;
  static constexpr const char* RainKey = "WeatherRain";
  static constexpr const char* LightingKey = "WeatherLighting";
  static constexpr const char* LowQualityKeyword = "_LOW_QUALITY_RAIN";

  /// The scene's manager, set when one is created. Without one: the first active manager of the
  /// scene, else a new object "WeatherManager" whose manager allows no rain. Never none.
  static WeatherManager* Instance();

  /// Ambient air temperature, degrees Celsius.
  float temperatureCelsius = 25;
  /// Whether the scene has weather at all; set with the scene.
  bool rainAllowed = true;
  /// Raw rain to curved rain (lens drops and falling rain); none keeps the curved rain as it is.
  std::optional<engine::AnimationCurve> particleAmountCurve;

  /// The raw rain amount; 0 where the scene allows no rain.
  float Rain() const { return rainAllowed ? _rain : 0.0f; }
  /// Stores the amount unclamped, curves it and thickens the fog to match.
  void SetRain(float value);
  /// The curved rain amount; 0 where the scene allows no rain.
  float RainCurved() const { return rainAllowed ? _rainCurved : 0.0f; }
  RainQualityEnum RainQuality() const { return _rainQuality; }
  /// Also stores the low-quality flag and switches the low-quality rain shaders.
  void SetRainQuality(RainQualityEnum quality);
  /// The lightning amount; it reaches the storm only through ApplyParams.
  float Lighting() const { return _lighting; }
  void SetLighting(float value) { _lighting = value; }

  float WeatherFogDensity() const { return weatherFogDensity; }
  float FogMatchDistance() const { return fogMatchDistance; }
  float ProbeFogDistanceMultiplier() const { return probeFogDistanceMultiplier; }
  /// The closed-space factor the scene fog is multiplied by now (1 in the open).
  float FogFactor() const { return fogFactor; }

  void SaveParams();
  void GetParams();
  /// Hands the lightning amount to the scene's storm as its strike probability.
  void ApplyParams();
  void ResetValues();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The fog follows the camera where it ended up this frame.
  int ExecutionOrder() const override { return 900; }

 private:
  float FogMultiplier() const;
  void UpdateWeatherFog();
  void ApplyFog();

  float _rain = 0;
  float _rainCurved = 0;
  RainQualityEnum _rainQuality = RainQualityEnum::Off;
  float _lighting = 0;
  float fogMatchDistance = 20;
  float fogBehindFactor = 0.25f;
  float fogSmoothTime = 0.4f;
  float probeFogDistanceMultiplier = 2;
  float debugWeatherDensity = 0, debugFogFreeDistance = 0, debugFogFactor = 0, debugFogDensity = 0;
  float fogIntensityInitial = 0;
  float weatherFogDensity = 0;
  float fogFactor = 1;
  float fogFactorVelocity = 0;
  engine::Ref<engine::Transform> viewTransform;

};

}  // namespace Weather
