/*
 * Translates an adaptive performance level into the shared reflection budget. A level change
 * writes the matching face count to ReflectionBudget, whose Changed event then reaches the
 * listeners.
 */
#include "rendering/ReflectionProbeScaler.h"

#include <memory>

#include "rendering/ReflectionBudget.h"

using engine::render::AdaptivePerformanceScalerSettings;

ReflectionProbeScaler::ReflectionProbeScaler() { Configure(); }

void ReflectionProbeScaler::Configure() {
  // Enabling runs this again, so an existing settings object is kept and only its fields are
  // rewritten.
  if (!defaultSetting) defaultSetting = std::make_shared<AdaptivePerformanceScalerSettings>();
  defaultSetting->name = "Reflection Probe";
  defaultSetting->target = engine::render::ScalerTarget::CPU;
  defaultSetting->visualImpact = engine::render::ScalerVisualImpact::Medium;
  defaultSetting->maxLevel = 2;
}

int ReflectionProbeScaler::FacesForLevel(int level) {
  if (level <= 0) return UncappedFaces;
  return level == 1 ? 1 : 0;
}

void ReflectionProbeScaler::ApplyBudget() { ReflectionBudget::SetMaxFacesPerFrame(FacesForLevel(currentLevel())); }

// Lifts the cap, since no further level change would undo a budget lowered earlier.
void ReflectionProbeScaler::OnDisabled() { ReflectionBudget::SetMaxFacesPerFrame(UncappedFaces); }
