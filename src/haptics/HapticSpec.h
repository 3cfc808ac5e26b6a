#pragma once

#include <cstdint>
#include <memory>

#include "haptics/Haptics.h"

namespace Corvane {

class HapticEffect;
class HapticPattern;

/// Which effect a caller wants: a built-in one by name, a custom effect, or nothing.
struct HapticSpec {
  enum class Source : std::int32_t { Global = 0, Custom = 1, None = 2 };

  Source source = Source::None;
  Haptics::Effect effect = Haptics::Effect::Tick;
  std::shared_ptr<HapticEffect> custom;

  static HapticSpec Global(Haptics::Effect effect);
  static HapticSpec Custom(std::shared_ptr<HapticPattern> pattern, float strength);
  static HapticSpec None();

  /// The effect to play, or null.
  std::shared_ptr<HapticEffect> Resolve() const;
};

}  // namespace Corvane
