#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/tasks/Routine.h"

namespace engine::render {
class Renderer;
}
namespace Weather {
class RainOcclusion;
}
namespace WindshieldEffects {
class SimpleRainManager;
class WindshieldRainSurface;
class WipersTextureOutput;
}  // namespace WindshieldEffects

/// A car's rain: takes the weather's rain under the car's own cover and hands it to the
/// windshield surfaces, the wet body materials, the body streaks and the wipers' texture. The
/// body soaks in within seconds and dries over half a minute. The first enabled car also switches
/// the windshield glass blur for every car.
class RainObject : public engine::MonoBehaviour {
 public:
  /// One renderer of the car and the material slot to wet (-1: every slot).
  struct MaterialRenderer {
    engine::Ref<engine::render::Renderer> renderer;
    int index = -1;
  };

  /// Wetness units per second.
  static constexpr float materialRainChangeSpeedUp = 0.3f;
  static constexpr float materialRainChangeSpeedDown = 0.04f;
  static constexpr const char* RainAmountProperty = "_RainAmount";
  static constexpr const char* RainStrengthProperty = "_RainStrength";
  static constexpr const char* RainKeyword = "_RAIN_ENABLED";
  static constexpr const char* UseRainWindshieldKey = "UseRainWindshield";
  static constexpr const char* UseRainShadersKey = "UseRainShaders";
  /// Wetness at or below this counts as dry.
  static constexpr float VisibleThreshold = 0.01f;

  engine::Ref<Weather::RainOcclusion> rainOcclusion;
  engine::Ref<WindshieldEffects::SimpleRainManager> simpleRainManager;
  engine::Ref<WindshieldEffects::WipersTextureOutput> wipers;
  std::vector<engine::Ref<WindshieldEffects::WindshieldRainSurface>> windshieldRains;
  engine::Ref<engine::render::Renderer> windshieldRenderer;
  std::vector<MaterialRenderer> renderers;
  /// Rain amount to the windshield's droplet spawn amount and rate.
  engine::AnimationCurve dropletsSpawnAmountCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.3f);
  engine::AnimationCurve dropletsSpawnRateCurve = engine::AnimationCurve::Linear(0, 0, 1, 500);

  /// Rain shows on this car's glass now.
  bool IsRainVisibleOnWindshield() const { return isRainVisibleOnWindshield_; }
  /// Applies a new rain amount to the windshield surfaces; the same amount again does nothing.
  void UpdateRainAmount(float rain);

  /// The target wetness and the wetness the materials show.
  float currentRainAmount() const { return currentRainAmount_; }
  float currentMaterialsRainAmount() const { return currentMaterialsRainAmount_; }
  bool needsBlur() const { return _needsBlur; }
  const std::vector<engine::render::MaterialRef>& rainMaterials() const { return rainMaterials_; }
  const std::vector<engine::render::MaterialRef>& windshieldMaterials() const { return windshieldMaterials_; }

  /// The wetness one frame later: towards the target at the soaking or the drying rate, stopping on it.
  static float NextWetness(float shown, float target, float deltaTime);
  /// The body materials of the records, each a copy of the car's own (copies are made once and
  /// put into the renderers' slots); only materials whose shader declares the rain keyword.
  static std::vector<engine::render::MaterialRef> CollectMaterials(const std::vector<MaterialRenderer>& renderers);
  /// The enabled cars' rain in the order they were enabled.
  static const std::vector<RainObject*>& AllInstances();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // The blur switch looks at every car once their per-frame updates are done.
  int ExecutionOrder() const override { return 1000; }

 private:
  engine::Routine StartRoutine();
  void ApplyRain(float rain);
  void SetMaterialWetness(float wetness);

  std::vector<engine::render::MaterialRef> rainMaterials_;
  std::vector<engine::render::MaterialRef> windshieldMaterials_;
  float currentRainAmount_ = 0;
  float currentMaterialsRainAmount_ = 0;
  bool useRainWindshield_ = false;
  bool useRainShaders_ = false;
  bool isRainVisibleOnWindshield_ = false;
  bool _needsBlur = false;
  float _lastRainAmount = -1;
};
