/*
 * Keeps one process-wide service record and steers scaler levels through it. Overrides and
 * pressure both end in Apply, which settles on one level and reports it only when it changed. The
 * indexer refers to scalers weakly, so their owners decide how long they live.
 */
#include "engine/render/AdaptivePerformance.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct Service {
  bool present = true, initialized = true, active = true;
  AdaptivePerformanceIndexer indexer;
};

Service& S() {
  static Service service;
  return service;
}

// Assigns in place: a pointer from indexer() stays valid, but its list is empty afterwards.
const bool registered = OnReset([] { S() = Service{}; });

}  // namespace

void AdaptivePerformanceScaler::SetOverrideLevel(int level) {
  overrideLevel_ = level < -1 ? -1 : level;
  Apply();
}

void AdaptivePerformanceScaler::Apply() {
  const int wanted = overrideLevel_ >= 0 ? overrideLevel_ : wantedLevel_;
  // The inner max keeps the clamp's bounds in order if maxLevel is negative. With a maximum of 3,
  // a wanted 5 becomes 3.
  const int level = std::clamp(wanted, 0, std::max(maxLevel(), 0));
  if (level == currentLevel_) return;
  // Stored before the hook runs, so OnLevel reads the new level.
  currentLevel_ = level;
  OnLevel();
}

void AdaptivePerformanceIndexer::Add(const std::shared_ptr<AdaptivePerformanceScaler>& scaler) {
  if (!scaler) return;
  for (const auto& known : scalers_)
    if (known.lock() == scaler) return;
  scalers_.push_back(scaler);
  SetScalerEnabled(*scaler, true);
}

// Expired entries are swept out along with the one asked for.
void AdaptivePerformanceIndexer::Remove(const AdaptivePerformanceScaler* scaler) {
  std::erase_if(scalers_, [scaler](const auto& w) {
    auto s = w.lock();
    return !s || s.get() == scaler;
  });
}

void AdaptivePerformanceIndexer::GetAppliedScalers(std::vector<AdaptivePerformanceScaler*>& out) const {
  out.clear();
  for (const auto& w : scalers_)
    if (auto s = w.lock(); s && s->currentLevel() > 0) out.push_back(s.get());
}

void AdaptivePerformanceIndexer::GetUnappliedScalers(std::vector<AdaptivePerformanceScaler*>& out) const {
  out.clear();
  for (const auto& w : scalers_)
    if (auto s = w.lock(); s && s->currentLevel() <= 0) out.push_back(s.get());
}

void AdaptivePerformanceIndexer::SetPressureLevel(AdaptivePerformanceScaler& scaler, int level) {
  // Kept even while the scaler is off; SetScalerEnabled applies it on switching on.
  scaler.wantedLevel_ = level;
  if (scaler.enabled_) scaler.Apply();
}

void AdaptivePerformanceIndexer::SetScalerEnabled(AdaptivePerformanceScaler& scaler, bool enabled) {
  if (scaler.enabled_ == enabled) return;
  scaler.enabled_ = enabled;
  if (enabled) {
    // OnEnabled comes before any OnLevel that Apply triggers.
    scaler.OnEnabled();
    scaler.Apply();
  } else {
    // A switched-off scaler scales nothing, so it is back at level 0.
    scaler.currentLevel_ = 0;
    scaler.OnDisabled();
  }
}

bool AdaptivePerformance::isPresent() { return S().present; }
// Each state needs the one before it: an absent service is neither initialized nor active,
// whatever its flags say.
bool AdaptivePerformance::initialized() { return S().present && S().initialized; }
bool AdaptivePerformance::active() { return initialized() && S().active; }
AdaptivePerformanceIndexer* AdaptivePerformance::indexer() { return S().present ? &S().indexer : nullptr; }

void AdaptivePerformance::SetAvailability(bool present, bool initialized, bool active) {
  S().present = present;
  S().initialized = initialized;
  S().active = active;
}

}  // namespace engine::render
