#pragma once

#include "engine/render/AdaptivePerformance.h"

/// Lowers the reflection budget under processor pressure: one face at level 1, none at 2.
class ReflectionProbeScaler : public engine::render::AdaptivePerformanceScaler {
 public:
  static constexpr int UncappedFaces = 2;

  ReflectionProbeScaler();
  /// Name, target, impact and maximum level; gives the scaler a settings object when it has none.
  void Configure();
  /// The budget for a scaler level: 2 at 0 or below, 1 at 1, 0 from 2.
  static int FacesForLevel(int level);
  void ApplyBudget();

 protected:
  void OnLevel() override { ApplyBudget(); }
  void OnEnabled() override { Configure(); }
  void OnDisabled() override;
};
