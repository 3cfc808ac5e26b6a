#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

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

  /// The tuning fields of the asset's text; overrides are assigned in memory.
  template <class V>
  void Fields(V& v) {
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
