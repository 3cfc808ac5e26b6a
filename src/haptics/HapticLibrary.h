#pragma once

#include <memory>
#include <string>
#include <vector>

#include "haptics/HapticNote.h"
#include "haptics/Haptics.h"

namespace Corvane {

class HapticPattern;

/// The 26 built-in effects as fixed note lists, made into patterns on first use.
class HapticLibrary {
 public:
  static HapticNote T(std::int32_t timeMs, float intensity, float sharpness) {
    return HapticNote::Transient(timeMs, intensity, sharpness);
  }
  static HapticNote C(std::int32_t timeMs, float intensity, float sharpness, std::int32_t durationMs,
                      HapticNote::Envelope envelope) {
    return HapticNote::Continuous(timeMs, intensity, sharpness, durationMs, envelope);
  }

  /// A fresh copy of the effect's notes; empty for None or any value outside the table.
  static std::vector<HapticNote> Notes(Haptics::Effect effect);
  static std::string Describe(Haptics::Effect effect);
  /// The effect's pattern, the same object on every call; null for None.
  static std::shared_ptr<HapticPattern> Pattern(Haptics::Effect effect);
  static void ResetForDomainReload();
};

}  // namespace Corvane
