/*
 * Turns the asset's stored text into playable overrides and supplies the built-in effects. The
 * constructor fills the slots with effects that have no pattern; once `stored` has been read,
 * AdoptStored replaces those that have notes. Built-in effects live in a table shared by all
 * settings objects and emptied on engine reset. The tuning methods copy the current fields for the
 * platform converters.
 */
#include "haptics/HapticsSettings.h"

#include <cmath>

#include "engine/core/Reset.h"
#include "engine/math/Mathf.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLibrary.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

namespace {

// A function-local static is built on the first call, so the table does not depend on the order of
// static initialisation.
std::array<std::shared_ptr<HapticEffect>, Haptics::EffectCount>& Defaults() {
  static std::array<std::shared_ptr<HapticEffect>, Haptics::EffectCount> defaults;
  return defaults;
}

// Dropping the effects also drops the last play times they hold, so the next run starts afresh.
const bool registered = engine::OnReset([] { Defaults() = {}; });

std::optional<std::size_t> Slot(Haptics::Effect effect) {
  const auto value = static_cast<std::int32_t>(effect);
  // None has the value 26, equal to EffectCount, and so falls outside; ThunderFar, 25, is the last
  // valid slot.
  if (value < 0 || value >= Haptics::EffectCount) return std::nullopt;
  return static_cast<std::size_t>(value);
}

}  // namespace

HapticsSettings::HapticsSettings() {
  // Slots are never left null here; the missing pattern is what marks one as not overridden.
  for (auto& slot : overrides) slot = std::make_shared<HapticEffect>(nullptr, 1.0f, DefaultMinInterval);
}

std::shared_ptr<HapticEffect> HapticsSettings::EffectFor(Haptics::Effect effect) const {
  auto slot = Slot(effect);
  return slot ? overrides[*slot] : nullptr;
}

std::shared_ptr<HapticEffect> HapticsSettings::DefaultEffect(Haptics::Effect effect) {
  auto slot = Slot(effect);
  if (!slot) return nullptr;
  // A reference into the table, so the assignment below fills the slot itself.
  auto& cached = Defaults()[*slot];
  if (cached && cached->pattern) return cached;
  // One shared object per effect, so its last play time holds for every caller.
  cached = std::make_shared<HapticEffect>(HapticLibrary::Pattern(effect), 1.0f, DefaultMinInterval);
  return cached;
}

// The order must follow Haptics::Effect, because the index of a key is also the index of its
// effect: "click" is 2, as is Effect::Click. Two swapped keys would still compile and load the
// wrong override.
const std::array<const char*, Haptics::EffectCount>& HapticsSettings::SlotKeys() {
  static constexpr std::array<const char*, Haptics::EffectCount> keys{
      "tick",      "lightClick", "click",   "softTick",  "softClick", "heavyClick", "rigidClick",
      "thud",      "doubleClick", "success", "warning",  "failure",   "heartbeat",  "bounce",
      "knock",     "countdown",  "buzz",    "rumble",    "swell",     "riseQuick",  "riseSlow",
      "fall",      "pulses",     "crackle", "thunder",   "thunderFar"};
  return keys;
}

void HapticsSettings::AdoptStored() {
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const StoredEffect& slot = stored[i];
    // Leaves the slot as it is, normally without a pattern, so the built-in effect goes on being
    // used.
    if (slot.notes.empty()) continue;
    auto pattern = std::make_shared<HapticPattern>();
    pattern->name = slot.name;
    pattern->description = slot.description;
    for (const StoredNote& n : slot.notes) {
      HapticNote note;
      note.type = n.type == 1 ? HapticNote::NoteType::Continuous : HapticNote::NoteType::Transient;
      note.timeMs = n.timeMs;
      // NaN compares false with everything and can slip through range checks, so it is replaced
      // before Validate runs.
      note.intensity = std::isfinite(n.intensity) ? n.intensity : 0.0f;
      note.sharpness = std::isfinite(n.sharpness) ? n.sharpness : 0.0f;
      // A transient has no length of its own; whatever the text says is replaced by 1.
      note.durationMs = note.type == HapticNote::NoteType::Transient ? 1 : n.durationMs;
      // A custom envelope needs a curve the text cannot carry; it plays flat.
      note.envelope = n.envelope >= 0 && n.envelope <= 4 ? static_cast<HapticNote::Envelope>(n.envelope)
                                                         : HapticNote::Envelope::Flat;
      pattern->notes.push_back(note);
    }
    pattern->Validate();
    // A stored 1.7 becomes 1 and -0.2 becomes 0; NaN or infinity gives full strength.
    const float strength = std::isfinite(slot.strength) ? engine::Mathf::Clamp01(slot.strength) : 1.0f;
    // Zero is kept and means no minimum interval; negative or non-finite values fall back to 0.03
    // s.
    const float interval = std::isfinite(slot.minInterval) && slot.minInterval >= 0 ? slot.minInterval : DefaultMinInterval;
    overrides[i] = std::make_shared<HapticEffect>(std::move(pattern), strength, interval);
  }
}

// A snapshot: waveforms already built from an earlier one do not follow later edits of the fields.
HapticWaveform::Tuning HapticsSettings::AndroidTuning() const {
  HapticWaveform::Tuning tuning;
  tuning.sharpTransientMs = androidSharpTransientMs;
  tuning.softTransientMs = androidSoftTransientMs;
  tuning.gain = androidGain;
  tuning.gamma = androidGamma;
  tuning.onOffThreshold = androidOnOffThreshold;
  tuning.levelShortensPulse = androidLevelShortensPulse;
  return tuning;
}

HapticAhap::Tuning HapticsSettings::IosTuning() const {
  HapticAhap::Tuning tuning;
  tuning.gain = iosGain;
  tuning.gamma = iosGamma;
  tuning.minIntensity = iosMinIntensity;
  tuning.sharpness = iosSharpness;
  return tuning;
}

}  // namespace Corvane
