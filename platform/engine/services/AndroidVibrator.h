#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

/// What the phone's vibrator is like.
struct VibratorDevice {
  /// Android API level (SDK_INT).
  std::int32_t apiLevel = 34;
  bool hasVibrator = true;
  bool amplitudeControl = true;
  /// Answered from API 36 on.
  bool envelopeEffects = false;
};

/// One command the vibrator received, at the unscaled time it came.
struct Vibration {
  enum class Kind { Waveform, OneShot, Pattern, Cancel };

  float time = 0;
  Kind kind = Kind::Waveform;
  /// Segment lengths in ms; for a pattern, off and on times alternating from an off time.
  std::vector<std::int64_t> timings;
  /// One per segment (waveforms and one-shots).
  std::vector<std::int32_t> amplitudes;
  /// Index the motor loops back to, -1 for none.
  std::int32_t repeat = -1;
  /// The usage of the attributes sent with it, -1 when untagged.
  std::int32_t usage = -1;

  /// "waveform 16@204, repeat -1, touch" and the like.
  std::string Describe() const;
};

/// The phone's vibrator service as seen through the Android Java bridge: the build's SDK_INT,
/// the activity's "vibrator" and "vibrator_manager" services, vibrator queries, vibrate and
/// cancel, and the effect and attribute factories. Every vibrate and cancel is recorded.
/// Nothing exists until Install; a reset removes it again.
class AndroidVibrator {
 public:
  /// Registers the device's classes with the bridge (replacing an earlier device).
  static void Install(const VibratorDevice& device);
  static bool Installed();
  static const std::vector<Vibration>& Vibrations();
  static void ClearVibrations();
  /// Raised for every recorded command.
  static StaticEvent<const Vibration&> vibrated;

  static constexpr const char* ActivityClass = "android.app.Activity";
  static constexpr const char* VibratorClass = "android.os.SystemVibrator";
  static constexpr const char* ManagerClass = "android.os.SystemVibratorManager";
  static constexpr const char* EffectClass = "android.os.VibrationEffect";
  static constexpr const char* AttributesClass = "android.os.VibrationAttributes";
  static constexpr const char* VersionClass = "android.os.Build$VERSION";
};

}  // namespace engine
