/*
 * Builds the three kinds of effect request and resolves them to something playable. Resolve hands
 * back the custom effect as stored, looks a built-in one up through Haptics::EffectFor, and
 * otherwise gives null, which Haptics::Play ignores.
 */
#include "haptics/HapticSpec.h"

#include <utility>

#include "haptics/HapticEffect.h"

namespace Corvane {

HapticSpec HapticSpec::Global(Haptics::Effect effect) {
  HapticSpec spec;
  spec.source = Source::Global;
  spec.effect = effect;
  // An empty effect, so that custom is non-null in specs from all three factories.
  spec.custom = std::make_shared<HapticEffect>();
  return spec;
}

HapticSpec HapticSpec::Custom(std::shared_ptr<HapticPattern> pattern, float strength) {
  HapticSpec spec;
  spec.source = Source::Custom;
  spec.effect = static_cast<Haptics::Effect>(0);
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
      return custom;
    case Source::Global:
      if (effect == Haptics::Effect::None) return nullptr;
      // Looked up at each call, so a changed override in the settings applies to existing specs
      // too.
      return Haptics::EffectFor(effect);
    default:
      return nullptr;
  }
}

}  // namespace Corvane
