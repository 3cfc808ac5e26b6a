/*
 * Follows the weather's rain at a limited rate and writes the smoothed amount to a list of
 * materials each frame. ApplyRain is static and works on the list it is given, so
 * RainAsphaltMaterial uses it too.
 */
#include "weather/RainMaterial.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "weather/WeatherManager.h"

namespace Weather {

void RainMaterial::ApplyRain(const std::vector<engine::render::MaterialRef>& materials, float amount) {
  static const int id = engine::render::Material::PropertyToID(RainAmountProperty);
  for (const auto& material : materials) {
    if (!material) continue;
    material->SetFloat(id, amount);
    if (amount > KeywordThreshold)
      material->EnableKeyword(RainKeyword);
    else
      material->DisableKeyword(RainKeyword);
  }
}

void RainMaterial::Start() {
  // Starting on the current rain avoids a fade-in from dry when the object starts in rain.
  currentRainAmount_ = currentMaterialsRainAmount_ = WeatherManager::Instance()->Rain();
}

void RainMaterial::Update() {
  currentRainAmount_ = WeatherManager::Instance()->Rain();
  // At 0.4 per second a full change takes 2.5 seconds.
  currentMaterialsRainAmount_ = engine::Mathf::MoveTowards(currentMaterialsRainAmount_, currentRainAmount_,
                                                           materialRainChangeSpeed * engine::Time::deltaTime());
  ApplyRain(rainMaterials, currentMaterialsRainAmount_);
}

// The materials are shared: leave them dry for whoever uses them next.
void RainMaterial::OnDestroy() { ApplyRain(rainMaterials, 0); }

}  // namespace Weather
