/*
 * Creates the two scalers once, keeps them alive in a static list and adds them to the indexer
 * when there is one.
 */
#include "PerformanceScalers.h"

#include <memory>
#include <vector>

#include "engine/core/Reset.h"
#include "engine/render/AdaptivePerformance.h"
#include "rendering/MsaaSampleCountScaler.h"
#include "rendering/ReflectionProbeScaler.h"

namespace {

// The service holds its scalers weakly; the game owns them for the run.
std::vector<std::shared_ptr<engine::render::AdaptivePerformanceScaler>>& Owned() {
  static std::vector<std::shared_ptr<engine::render::AdaptivePerformanceScaler>> scalers;
  return scalers;
}

// Registered during static initialisation. Emptying the list drops the scalers and lets the next
// Install make new ones, since Install returns early while the list is filled.
const bool registered = engine::OnReset([] { Owned().clear(); });

}  // namespace

void PerformanceScalers::Install() {
  if (!Owned().empty()) return;
  Owned().push_back(std::make_shared<ReflectionProbeScaler>());
  Owned().push_back(std::make_shared<MsaaSampleCountScaler>());
  if (auto* indexer = engine::render::AdaptivePerformance::indexer())
    for (const auto& scaler : Owned()) indexer->Add(scaler);
}
