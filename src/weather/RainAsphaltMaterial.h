#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

namespace Weather {

/// Wets the road with the rain and lets puddles fill slowly and drain more slowly still.
class RainAsphaltMaterial : public engine::MonoBehaviour {
 public:
  static constexpr float materialRainChangeSpeed = 0.4f;
  static constexpr float materialPuddleChangeSpeedUp = 0.03f;
  static constexpr float materialPuddleChangeSpeedDown = 0.01f;
  static constexpr float puddleAmountMin = 0.95f;
  static constexpr float puddleAmountMax = 0.125f;
  static constexpr float puddleEdgeMin = 0.25f;
  static constexpr float puddleEdgeMax = 0.35f;
  static constexpr const char* InversePuddleAmountProperty = "_InversePuddleAmount";
  static constexpr const char* PuddleEdgeSmoothnessProperty = "_PuddleEdgeSmoothness";

  std::vector<engine::render::MaterialRef> rainMaterials;

  float currentRainAmount() const { return currentRainAmount_; }
  float currentMaterialsRainAmount() const { return currentMaterialsRainAmount_; }
  /// 0 dry to 1 flooded.
  float currentMaterialsPuddleAmount() const { return currentMaterialsPuddleAmount_; }

  /// "_InversePuddleAmount" for a puddle amount: 0.95 dry down to 0.125 flooded.
  static float InversePuddleAmount(float puddles);
  /// "_PuddleEdgeSmoothness" for a puddle amount.
  static float PuddleEdgeSmoothness(float puddles);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply(float rain, float puddles) const;

  float currentRainAmount_ = 0;
  float currentMaterialsRainAmount_ = 0;
  float currentMaterialsPuddleAmount_ = 0;
};

}  // namespace Weather
