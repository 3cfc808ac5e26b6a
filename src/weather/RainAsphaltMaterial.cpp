/*
 * Eases two shown values, wetness and puddles, towards the current rain each frame and writes both
 * to the asphalt materials. Apply sends the wetness through RainMaterial::ApplyRain, which also
 * switches the rain keyword, then sets the two puddle properties itself. Start takes the wetness
 * straight from the rain but begins without puddles, and OnDestroy writes zeros so the materials
 * are left dry.
 */
#include "weather/RainAsphaltMaterial.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "weather/RainMaterial.h"
#include "weather/WeatherManager.h"

namespace Weather {

using engine::Mathf;

// Eases out, so the value falls fastest while puddles are small: 0.5 gives q = 0.75 and 0.95 -
// 0.825 * 0.75 = 0.331. The min constant is the larger number, so the span is negative.
float RainAsphaltMaterial::InversePuddleAmount(float puddles) {
  const float q = 1 - (1 - puddles) * (1 - puddles);
  return puddleAmountMin + (puddleAmountMax - puddleAmountMin) * Mathf::Clamp01(q);
}

float RainAsphaltMaterial::PuddleEdgeSmoothness(float puddles) {
  return puddleEdgeMin + (puddleEdgeMax - puddleEdgeMin) * Mathf::Clamp01(puddles);
}

void RainAsphaltMaterial::Apply(float rain, float puddles) const {
  static const int inverse = engine::render::Material::PropertyToID(InversePuddleAmountProperty);
  static const int edge = engine::render::Material::PropertyToID(PuddleEdgeSmoothnessProperty);
  RainMaterial::ApplyRain(rainMaterials, rain);
  for (const auto& material : rainMaterials) {
    if (!material) continue;
    material->SetFloat(inverse, InversePuddleAmount(puddles));
    material->SetFloat(edge, PuddleEdgeSmoothness(puddles));
  }
}

void RainAsphaltMaterial::Start() {
  currentRainAmount_ = currentMaterialsRainAmount_ = WeatherManager::Instance()->Rain();
  currentMaterialsPuddleAmount_ = 0;
}

void RainAsphaltMaterial::Update() {
  const float dt = engine::Time::deltaTime();
  currentRainAmount_ = WeatherManager::Instance()->Rain();
  currentMaterialsRainAmount_ =
      Mathf::MoveTowards(currentMaterialsRainAmount_, currentRainAmount_, materialRainChangeSpeed * dt);
  // Puddles fill three times faster than they drain.
  const float speed =
      currentRainAmount_ > currentMaterialsPuddleAmount_ ? materialPuddleChangeSpeedUp : materialPuddleChangeSpeedDown;
  currentMaterialsPuddleAmount_ = Mathf::MoveTowards(currentMaterialsPuddleAmount_, currentRainAmount_, speed * dt);
  Apply(currentMaterialsRainAmount_, currentMaterialsPuddleAmount_);
}

void RainAsphaltMaterial::OnDestroy() { Apply(0, 0); }

}  // namespace Weather
