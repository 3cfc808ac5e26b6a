#include "settings/StreamingMemory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"

using engine::render::QualitySettings;

void StreamingMemory::Init() {
  Apply();
  // Quality levels carry their own budget, so ours is set again after each switch; held once.
  QualitySettings::activeQualityLevelChanged.Remove(&StreamingMemory::OnQualityChanged);
  QualitySettings::activeQualityLevelChanged.Add(&StreamingMemory::OnQualityChanged);
}

void StreamingMemory::Apply() { QualitySettings::SetStreamingMipmapsMemoryBudget(static_cast<float>(Budget())); }

void StreamingMemory::OnQualityChanged(int, int) { Apply(); }

int StreamingMemory::Budget() { return Budget(engine::render::DeviceInfo::systemMemorySize()); }

int StreamingMemory::Budget(int ramMb) {
  if (ramMb < MinPlausibleRam) return FallbackMb;
  // The share is a single-precision product (2030 MB gives 304.5, so 304); clamped before the
  // conversion, so no RAM figure can overflow it.
  float share = std::clamp(std::nearbyint(static_cast<float>(ramMb) * MemoryFraction), float{MinBudgetMb},
                           float{MaxBudgetMb});
  return static_cast<int>(share);
}
