#include "haptics/HapticEffect.h"

#include <utility>

#include "engine/core/Format.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

namespace {

std::uint64_t NextEffectId() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

HapticEffect::HapticEffect() : id_(NextEffectId()) {}

HapticEffect::HapticEffect(std::shared_ptr<HapticPattern> pattern_, float strength_, float minInterval_)
    : pattern(std::move(pattern_)), strength(strength_), minInterval(minInterval_), id_(NextEffectId()) {}

std::string HapticEffect::Describe() const {
  if (!pattern) return "no pattern";
  return engine::Format("{0} × {1:0.00}", pattern->name, strength);
}

}  // namespace Corvane
