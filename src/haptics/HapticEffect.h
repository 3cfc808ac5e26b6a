#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "haptics/Haptics.h"

namespace Corvane {

class HapticPattern;

/// A pattern with a strength and a minimum repeat interval. Identity matters: the last play time
/// is kept per effect object.
class HapticEffect {
 public:
  HapticEffect();
  HapticEffect(std::shared_ptr<HapticPattern> pattern, float strength, float minInterval);
  HapticEffect(const HapticEffect&) = delete;
  HapticEffect& operator=(const HapticEffect&) = delete;

  /// May be absent: then the effect plays nothing.
  std::shared_ptr<HapticPattern> pattern;
  /// 0..1, multiplies every note's intensity.
  float strength = 1;
  /// Seconds; a repeat of this object sooner than this after its last play is dropped.
  float minInterval = 0;

  /// Unique per effect object for the run.
  std::uint64_t Id() const { return id_; }
  std::string Describe() const;

 private:
  std::uint64_t id_;
};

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
