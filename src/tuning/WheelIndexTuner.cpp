/*
 * Holds one wheel table index, filled from DefaultIndex on first use, and passes each change
 * through Apply, which checks the range before the subclass mounts it.
 */
#include "tuning/WheelIndexTuner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "tuning/WheelsTuner.h"

int WheelIndexTuner::Held() {
  if (!index_) index_ = DefaultIndex();
  return *index_;
}

std::string WheelIndexTuner::GetJson() { return ToJson(Held()); }

std::any WheelIndexTuner::GetHolder() { return Boxed(Held()); }

void WheelIndexTuner::ResetAndApply() {
  index_ = 0;
  Apply();
}

void WheelIndexTuner::SetFromJson(std::string_view json) {
  if (auto parsed = FromJson(json)) {
    index_ = *parsed;
    Apply();
  }
}

void WheelIndexTuner::SetFromPeerJson(std::string_view json) {
  if (auto parsed = FromJson(json)) {
    // With 5 entries, a peer's 9 becomes 4 here, while SetFromJson would let Apply turn it into 0.
    index_ = std::clamp(*parsed, 0, std::max(Count() - 1, 0));
    Apply();
  }
}

void WheelIndexTuner::Apply() {
  int index = Held();
  if (index < 0 || index >= Count()) {
    engine::Debug::LogError("Tried to load wheel with index out of bounds, changing index to 0");
    index_ = index = 0;
  }
  if (_wheelsTuner) Mount(*_wheelsTuner, index);
}
