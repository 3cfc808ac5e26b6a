#include "haptics/HapticPattern.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"

namespace Corvane {

namespace {

std::int32_t NextPatternId() {
  // Never reset: an id handed out stays unique even across test resets, so a stale cache entry
  // can never match a new pattern.
  static std::int32_t next = 0;
  return ++next;
}

}  // namespace

HapticPattern::HapticPattern() : id_(NextPatternId()) {}

std::int32_t HapticPattern::DurationMs(std::int32_t transientMs) const {
  std::int32_t longest = 0;
  for (const auto& note : notes) longest = std::max(longest, note.EndMs(transientMs));
  return longest;
}

void HapticPattern::Validate() {
  ++version_;
  for (auto& note : notes) {
    note.timeMs = std::max<std::int32_t>(0, note.timeMs);
    note.durationMs = std::max<std::int32_t>(1, note.durationMs);
    note.intensity = engine::Mathf::Clamp01(note.intensity);
    note.sharpness = engine::Mathf::Clamp01(note.sharpness);
  }
  // The iOS engine applies one intensity curve at a time, so overlapping shapes lose all but the first.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (!notes[i].IsShaped()) continue;
    const std::int64_t startI = notes[i].timeMs, endI = startI + notes[i].durationMs;
    for (std::size_t j = i + 1; j < notes.size(); ++j) {
      if (!notes[j].IsShaped()) continue;
      const std::int64_t startJ = notes[j].timeMs, endJ = startJ + notes[j].durationMs;
      if (startJ < endI && startI < endJ)
        engine::Debug::LogWarning(engine::Format(
            "[Haptics] {0}: notes {1} and {2} are shaped and overlap; iOS plays only the first one's envelope.", name,
            static_cast<int>(i), static_cast<int>(j)));
    }
  }
}

}  // namespace Corvane
