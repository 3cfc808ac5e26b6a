#include "settings/StreamingMemory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DeviceInfo.h"

int StreamingMemory::Budget() { return Budget(engine::render::DeviceInfo::systemMemorySize()); }

int StreamingMemory::Budget(int ramMb) {
  if (ramMb < MinPlausibleRam) return FallbackMb;
  // Clamped as a double first, so no RAM figure can overflow the conversion.
  double share = std::clamp(std::nearbyint(static_cast<double>(ramMb) * MemoryFraction), double{MinBudgetMb},
                            double{MaxBudgetMb});
  return static_cast<int>(share);
}
