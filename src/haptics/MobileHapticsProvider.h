#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/services/AndroidJavaBridge.h"
#include "haptics/HapticWaveform.h"
#include "haptics/IHapticsProvider.h"

namespace Corvane {

class HapticEffect;
struct HapticLoop;

/// Drives the phone's vibrator through the Android Java bridge: probes the device once, picks a
/// tier, caches built commands per pattern and strength, and keeps one pulsing loop running with
/// as few restarts as it can. Main thread only; times are the unscaled clock.
class MobileHapticsProvider {
 public:
  enum class Tier : std::int32_t { None = 0, Legacy = 1, OnOff = 2, Waveform = 3 };

  /// One cached command set per (pattern, strength percent).
  struct Entry {
    engine::JavaObject effect;
    std::vector<std::int64_t> timings;
    std::vector<std::int32_t> amplitudes;
    std::optional<std::vector<std::int64_t>> legacy;
    float seconds = 0;
    std::int32_t version = 0;
    std::string summary;
  };

  /// What Haptics calls.
  class AndroidProvider : public IHapticsProvider {
   public:
    float Play(const std::shared_ptr<HapticEffect>& effect) override { return PlayAndroid(effect); }
    void SetLoop(const HapticLoop& loop) override { SetLoopAndroid(loop); }
    void StopLoop() override { StopLoopAndroid(); }
  };

  static constexpr float TailSeconds = 0.015f;
  static constexpr float LoopBaseHz = 8;
  static constexpr int LoopLevelSteps = 10;
  static constexpr int VibrationEffectApi = 26;
  static constexpr int VibratorManagerApi = 31;
  static constexpr int VibrationAttributesApi = 33;
  static constexpr int EnvelopeEffectsApi = 36;
  static constexpr int UsageTouch = 18;
  static constexpr float LoopHysteresis = 0.6f;
  static constexpr float LoopSharpnessStep = 0.25f;
  static constexpr float LoopMinIssueSeconds = 0.1f;
  static constexpr float LoopMinIssueBigSeconds = 0.05f;
  static constexpr float LoopPhaseWindowMs = 5;
  static constexpr float LoopPhaseWaitSeconds = 0.06f;

  /// The load hook: probes and, when the device can vibrate, installs the provider in Haptics.
  static void Install();
  /// The probe; runs once per run, also when it fails.
  static void EnsureAndroid();
  /// Busy seconds of the one-shot, 0 when nothing was played.
  static float PlayAndroid(const std::shared_ptr<HapticEffect>& effect);
  static void SetLoopAndroid(const HapticLoop& loop);
  static void StopLoopAndroid();

  static const std::string& Capabilities();
  static void SetCapabilities(std::string text);
  /// Unset reads as false: this build is not a development build.
  static bool LogPlays();
  static void SetLogPlays(bool on);

  /// Lab tools.
  static void SetTouchUsage(bool on);
  static void ClearCache();
  static void PlayRaw(int milliseconds, int amplitude, bool oneShot);

  static int Quantise(float value);
  static int LevelStep(float level);
  static float RateStepRaw(float pulseHz);
  static int RateStep(float pulseHz);
  static float StepHz(int step);
  static HapticWaveform::Tuning Tuning();
  static std::string UsageName();
  static const char* TierName(Tier tier);

  static Tier CurrentTier();
  static bool LoopRunning();

 private:
  static void RebuildAttributes();
  static void Send(engine::JavaObject effect);
  /// Sends an effect made for one play and releases it, also when sending throws.
  static void SendOnce(engine::JavaObject effect);
  static Entry BuildEntry(const HapticEffect& effect);
  static void PlayOverLoop(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes,
                           std::span<const std::int64_t> legacy, float seconds);
  static void IssueLoop(int levelStep, int rateStep, float now);
};

}  // namespace Corvane
