#include "haptics/HapticsSettings.h"

#include "engine/core/Reset.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLibrary.h"

namespace Corvane {

namespace {

std::array<std::shared_ptr<HapticEffect>, Haptics::EffectCount>& Defaults() {
  static std::array<std::shared_ptr<HapticEffect>, Haptics::EffectCount> defaults;
  return defaults;
}

const bool registered = engine::OnReset([] { Defaults() = {}; });

std::optional<std::size_t> Slot(Haptics::Effect effect) {
  const auto value = static_cast<std::int32_t>(effect);
  if (value < 0 || value >= Haptics::EffectCount) return std::nullopt;
  return static_cast<std::size_t>(value);
}

}  // namespace

HapticsSettings::HapticsSettings() {
  for (auto& slot : overrides) slot = std::make_shared<HapticEffect>(nullptr, 1.0f, DefaultMinInterval);
}

std::shared_ptr<HapticEffect> HapticsSettings::EffectFor(Haptics::Effect effect) const {
  auto slot = Slot(effect);
  return slot ? overrides[*slot] : nullptr;
}

std::shared_ptr<HapticEffect> HapticsSettings::DefaultEffect(Haptics::Effect effect) {
  auto slot = Slot(effect);
  if (!slot) return nullptr;
  auto& cached = Defaults()[*slot];
  if (cached && cached->pattern) return cached;
  // One shared object per effect, so its last play time holds for every caller.
  cached = std::make_shared<HapticEffect>(HapticLibrary::Pattern(effect), 1.0f, DefaultMinInterval);
  return cached;
}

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
