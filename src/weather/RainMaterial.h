#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

namespace Weather {

/// Wets the scene's scenery materials with the rain, drying and wetting at a fixed rate.
class RainMaterial : public engine::MonoBehaviour {
 public:
  static constexpr float materialRainChangeSpeed = 0.4f;
  static constexpr const char* RainAmountProperty = "_RainAmount";
  static constexpr const char* RainKeyword = "_RAIN_ENABLED";
  /// Above this shown amount the wet shader variant is on.
  static constexpr float KeywordThreshold = 0.01f;

  std::vector<engine::render::MaterialRef> rainMaterials;

  float currentRainAmount() const { return currentRainAmount_; }
  float currentMaterialsRainAmount() const { return currentMaterialsRainAmount_; }

  /// Writes a rain amount to materials, the wet variant on above the threshold.
  static void ApplyRain(const std::vector<engine::render::MaterialRef>& materials, float amount);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float currentRainAmount_ = 0;
  float currentMaterialsRainAmount_ = 0;
};

}  // namespace Weather
