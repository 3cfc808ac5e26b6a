#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/Routine.h"
#include "rendering/LightProbesAsset.h"

/// Swaps the scene's baked light probes for its low-quality set on the low quality levels.
class LightProbeManager : public engine::MonoBehaviour {
 public:
  enum class DayTime { Day = 0, Night = 1 };
  /// Quality levels up to and including this one use the low probes.
  static constexpr int lowQualityThreshold = 2;

  bool hasLowQuality = false;
  /// Recorded with the scene; nothing reads it at run time.
  DayTime dayTime = DayTime::Day;
  /// Assigned in the scene or loaded on demand from "LowLightProbes/<scene>_LightProbes".
  std::shared_ptr<const LightProbesAsset> lowProbesAsset;

  void ApplyCurrentQuality();
  void OnQualityChanged(int previous, int current);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine ApplyAfterStart();
};
