#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "haptics/HapticAhap.h"
#include "haptics/HapticWaveform.h"
#include "haptics/Haptics.h"

namespace Corvane {

class HapticEffect;

/// Optional asset "HapticsSettings": per-effect overrides and the per-platform tuning.
class HapticsSettings {
 public:
  static constexpr float DefaultMinInterval = 0.03f;

  HapticsSettings();

  /// One override per built-in effect, in the order of Haptics::Effect; one counts only once
  /// it has a pattern.
  std::array<std::shared_ptr<HapticEffect>, Haptics::EffectCount> overrides;

  float androidGain = 1;
  float androidGamma = 1;
  std::int32_t androidSharpTransientMs = 10;
  std::int32_t androidSoftTransientMs = 25;
  float androidOnOffThreshold = 0.35f;
  float androidLevelShortensPulse = 0;
  /// On Android 13 and later, vibrations are declared as touch feedback.
  bool androidTouchUsage = true;
  float androidLoopMaxHz = 26;

  float iosGain = 1;
  float iosGamma = 0.6f;
  float iosMinIntensity = 0.25f;
  float iosSharpness = 1.2f;
  float iosLoopMaxHz = 28;
  float iosLoopDuck = 0.3f;

  /// The override slot (possibly without a pattern); null outside the table.
  std::shared_ptr<HapticEffect> EffectFor(Haptics::Effect effect) const;
  /// The shared built-in effect of the slot, made on first use; null outside the table.
  static std::shared_ptr<HapticEffect> DefaultEffect(Haptics::Effect effect);
  HapticWaveform::Tuning AndroidTuning() const;
  HapticAhap::Tuning IosTuning() const;

  /// One note of an override as the asset's text holds it (the note's fields by name).
  struct StoredNote {
    std::int32_t type = 0;
    std::int32_t timeMs = 0;
    float intensity = 0;
    float sharpness = 0;
    std::int32_t durationMs = 1;
    std::int32_t envelope = 0;
    template <class V>
    void Fields(V& v) {
      v("type", type);
      v("timeMs", timeMs);
      v("intensity", intensity);
      v("sharpness", sharpness);
      v("durationMs", durationMs);
      v("envelope", envelope);
    }
  };
  /// An override as the asset's text holds it: no notes means no pattern.
  struct StoredEffect {
    std::string name;
    std::string description;
    std::vector<StoredNote> notes;
    float strength = 1;
    float minInterval = DefaultMinInterval;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("description", description);
      v("notes", notes);
      v("strength", strength);
      v("minInterval", minInterval);
    }
  };
  /// The overrides as read from the asset's text, in the order of Haptics::Effect.
  std::array<StoredEffect, Haptics::EffectCount> stored;
  /// The JSON keys of the override slots ("tick" ... "thunderFar").
  static const std::array<const char*, Haptics::EffectCount>& SlotKeys();
  /// Makes an override of every stored slot that has notes; out-of-range note kinds and envelopes
  /// read as a transient and a flat envelope, and the pattern's own checks bound the rest.
  void AdoptStored();

  /// The asset's text: the overrides, then the tuning.
  template <class V>
  void Fields(V& v) {
    for (std::size_t i = 0; i < stored.size(); ++i) v(SlotKeys()[i], stored[i]);
    v("androidGain", androidGain);
    v("androidGamma", androidGamma);
    v("androidSharpTransientMs", androidSharpTransientMs);
    v("androidSoftTransientMs", androidSoftTransientMs);
    v("androidOnOffThreshold", androidOnOffThreshold);
    v("androidLevelShortensPulse", androidLevelShortensPulse);
    v("androidTouchUsage", androidTouchUsage);
    v("androidLoopMaxHz", androidLoopMaxHz);
    v("iosGain", iosGain);
    v("iosGamma", iosGamma);
    v("iosMinIntensity", iosMinIntensity);
    v("iosSharpness", iosSharpness);
    v("iosLoopMaxHz", iosLoopMaxHz);
    v("iosLoopDuck", iosLoopDuck);
  }
};

}  // namespace Corvane
