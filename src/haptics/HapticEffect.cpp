/*
 * Builds haptic effects and the specs that name them, and resolves a spec to the effect to play.
 * Each effect takes a fresh id when it is constructed, which tells apart two effects sharing one
 * pattern.
 */
#include "haptics/HapticEffect.h"

#include <utility>

#include "engine/core/Format.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

namespace {

std::uint64_t NextEffectId() {
  static std::uint64_t next = 0;
  // Counts up before returning, so ids start at 1.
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

HapticSpec HapticSpec::Global(Haptics::Effect effect) {
  HapticSpec spec;
  spec.source = Source::Global;
  spec.effect = effect;
  // An empty effect is still attached, so custom is not null, though Resolve ignores it for this
  // source.
  spec.custom = std::make_shared<HapticEffect>();
  return spec;
}

HapticSpec HapticSpec::Custom(std::shared_ptr<HapticPattern> pattern, float strength) {
  HapticSpec spec;
  spec.source = Source::Custom;
  spec.effect = static_cast<Haptics::Effect>(0);
  // Each call makes a new effect with its own id and no minimum interval, so two specs of one
  // pattern do not share a last play time.
  spec.custom = std::make_shared<HapticEffect>(std::move(pattern), strength, 0.0f);
  return spec;
}

HapticSpec HapticSpec::None() {
  HapticSpec spec;
  spec.source = Source::None;
  spec.effect = static_cast<Haptics::Effect>(0);
  spec.custom = std::make_shared<HapticEffect>();
  return spec;
}

std::shared_ptr<HapticEffect> HapticSpec::Resolve() const {
  switch (source) {
    case Source::Custom:
      // May be null if the spec was filled in by hand, so callers must check the result.
      return custom;
    case Source::Global:
      if (effect == Haptics::Effect::None) return nullptr;
      return Haptics::EffectFor(effect);
    default:
      return nullptr;
  }
}

}  // namespace Corvane
