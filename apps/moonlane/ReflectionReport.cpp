/*
 * Prints each change of the reflection budget for as long as the object lives, and can set a
 * pressure level on the scalers that target the processor.
 */
#include "ReflectionReport.h"

#include <cstdio>
#include <vector>

#include "engine/core/Format.h"
#include "engine/render/AdaptivePerformance.h"
#include "rendering/ReflectionBudget.h"

ReflectionReport::ReflectionReport() {
  handler_ = ReflectionBudget::Changed.AddHandler([] {
    std::printf("%s\n",
                engine::Format("Reflection budget: {0} faces per frame.", ReflectionBudget::MaxFacesPerFrame()).c_str());
  });
}

ReflectionReport::~ReflectionReport() {
  if (handler_) ReflectionBudget::Changed.RemoveHandler(handler_);
}

void ReflectionReport::ApplyCpuPressure(int level) {
  auto* indexer = engine::render::AdaptivePerformance::indexer();
  if (!indexer) return;
  std::vector<engine::render::AdaptivePerformanceScaler*> scalers, idle;
  indexer->GetAppliedScalers(scalers);
  indexer->GetUnappliedScalers(idle);
  // Both lists are merged before any level is set, so scalers that are currently idle get the
  // level too.
  scalers.insert(scalers.end(), idle.begin(), idle.end());
  // The target is a set of bits, so a scaler that covers the processor along with something else
  // also counts.
  for (auto* scaler : scalers)
    if (scaler->defaultSetting &&
        (static_cast<int>(scaler->defaultSetting->target) & static_cast<int>(engine::render::ScalerTarget::CPU)))
      indexer->SetPressureLevel(*scaler, level);
}
