/*
 * Pins the performance scalers at level 0 while at least one instance holds, and gives them their
 * former levels when the last one ends. The pins, their old levels and the holder count are shared
 * by the instances, so the one that ends last need not be the one that pinned. Each Begin that
 * took hold needs its own End.
 */
#include "photo/ScalerSuspend.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/data/LoadHooks.h"
#include "engine/render/AdaptivePerformance.h"

namespace Corvane::Drone::PostFX {

using engine::render::AdaptivePerformance;
using engine::render::AdaptivePerformanceScaler;

std::vector<AdaptivePerformanceScaler*> ScalerSuspend::_pinned;
std::vector<int> ScalerSuspend::_overrides;
int ScalerSuspend::_holders = 0;

namespace {

const bool registered = engine::OnReset([] { ScalerSuspend::ResetShared(); }) &&
                        engine::LoadHooks::Register(engine::LoadStage::BeforeFirstScene, "ScalerSuspend.ResetShared",
                                                    0, [] { ScalerSuspend::ResetShared(); });

}  // namespace

void ScalerSuspend::Begin() {
  if (_held) return;
  auto* indexer = AdaptivePerformance::indexer();
  if (!AdaptivePerformance::isPresent() || !AdaptivePerformance::initialized() || !AdaptivePerformance::active() ||
      !indexer)
    return;
  _held = true;
  // Later holders are only counted. With two holders, the first End lowers the count to 1 and
  // leaves the pins; the second restores.
  if (_holders++ > 0) return;
  // Both lists first: pinning moves a scaler from the applied list to the other.
  indexer->GetAppliedScalers(_scratch);
  std::vector<AdaptivePerformanceScaler*> all = _scratch;
  indexer->GetUnappliedScalers(_scratch);
  all.insert(all.end(), _scratch.begin(), _scratch.end());
  _scratch.clear();
  for (AdaptivePerformanceScaler* scaler : all) {
    if (!scaler) continue;
    // The two lists run in parallel: entry i of one belongs to entry i of the other.
    _pinned.push_back(scaler);
    _overrides.push_back(scaler->overrideLevel());
    scaler->SetOverrideLevel(0);
  }
}

void ScalerSuspend::End() {
  if (!_held) return;
  _held = false;
  if (--_holders > 0) return;
  // A scaler the service dropped meanwhile is gone: only those it still lists get their level back.
  std::vector<AdaptivePerformanceScaler*> live;
  if (auto* indexer = AdaptivePerformance::indexer()) {
    indexer->GetAppliedScalers(_scratch);
    live = _scratch;
    indexer->GetUnappliedScalers(_scratch);
    live.insert(live.end(), _scratch.begin(), _scratch.end());
    _scratch.clear();
  }
  // Pinned pointers are compared by address and used only when found in the live list. Without an
  // indexer that list is empty, so no level is restored.
  for (std::size_t i = 0; i < _pinned.size(); ++i)
    if (std::find(live.begin(), live.end(), _pinned[i]) != live.end()) _pinned[i]->SetOverrideLevel(_overrides[i]);
  _pinned.clear();
  _overrides.clear();
}

// Drops the pins without writing the old levels back to the scalers.
void ScalerSuspend::ResetShared() {
  _pinned.clear();
  _overrides.clear();
  _holders = 0;
}

}  // namespace Corvane::Drone::PostFX
