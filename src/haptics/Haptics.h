#pragma once

#include <cstdint>
#include <memory>

namespace Corvane {

class HapticEffect;
class HapticPattern;
class HapticsSettings;
class IHapticsProvider;
struct HapticLoop;
struct HapticSpec;

/// The one entry point for vibration: resolves what to play, gates it while the output is busy,
/// limits repeats and arbitrates one continuous loop per frame by priority. Without a provider
/// every call does nothing. Main thread only; times are the unscaled clock.
class Haptics {
 public:
  enum class Effect : std::int32_t {
    Tick, LightClick, Click, SoftTick, SoftClick, HeavyClick, RigidClick, Thud, DoubleClick, Success, Warning,
    Failure, Heartbeat, Bounce, Knock, Countdown, Buzz, Rumble, Swell, RiseQuick, RiseSlow, Fall, Pulses, Crackle,
    Thunder, ThunderFar, None
  };
  static constexpr std::int32_t EffectCount = 26;
  static constexpr const char* PrefKey = "Vibration";
  static constexpr float LoopWatchdogSeconds = 0.25f;
  static constexpr const char* SettingsResource = "HapticsSettings";

  /// The member's name ("Tick"); "None" for None and any value outside the table.
  static const char* EffectName(Effect effect);

  /// First read takes the "Vibration" preference (on when it is 1); a write holds for the run
  /// without touching the preference, and false stops the loop at once.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  /// The "HapticsSettings" resource, loaded once (also when missing); edits hold for the run.
  static HapticsSettings* Settings();
  static bool IsBusy();
  static bool LoopActive();

  /// The asset's override when it has a pattern, else the built-in default; null for None.
  static std::shared_ptr<HapticEffect> EffectFor(Effect effect);

  static void Play(const HapticSpec& spec);
  static void Play(Effect effect);
  static void Play(const std::shared_ptr<HapticEffect>& effect);
  /// A fresh effect at the resolved strength times clamp01(scale), without a minimum interval.
  static void Play(const HapticSpec& spec, float strengthScale);
  static void Play(const std::shared_ptr<HapticPattern>& pattern, float strength = 1);

  static void Tick() { Play(Effect::Tick); }
  static void LightClick() { Play(Effect::LightClick); }
  static void Click() { Play(Effect::Click); }
  static void SoftTick() { Play(Effect::SoftTick); }
  static void SoftClick() { Play(Effect::SoftClick); }
  static void HeavyClick() { Play(Effect::HeavyClick); }
  static void RigidClick() { Play(Effect::RigidClick); }
  static void Thud() { Play(Effect::Thud); }
  static void DoubleClick() { Play(Effect::DoubleClick); }
  static void Success() { Play(Effect::Success); }
  static void Warning() { Play(Effect::Warning); }
  static void Failure() { Play(Effect::Failure); }
  static void Heartbeat() { Play(Effect::Heartbeat); }
  static void Bounce() { Play(Effect::Bounce); }
  static void Knock() { Play(Effect::Knock); }
  static void Countdown() { Play(Effect::Countdown); }
  static void Buzz() { Play(Effect::Buzz); }
  static void Rumble() { Play(Effect::Rumble); }
  static void Swell() { Play(Effect::Swell); }
  static void RiseQuick() { Play(Effect::RiseQuick); }
  static void RiseSlow() { Play(Effect::RiseSlow); }
  static void Fall() { Play(Effect::Fall); }
  static void Pulses() { Play(Effect::Pulses); }
  static void Crackle() { Play(Effect::Crackle); }
  static void Thunder() { Play(Effect::Thunder); }
  static void ThunderFar() { Play(Effect::ThunderFar); }

  /// Call every frame while the loop is wanted; the highest priority of the frame wins, equal
  /// priorities go to the later caller.
  static void SetLoop(const HapticLoop& loop, std::int32_t priority = 0);
  static void StopLoop(std::int32_t priority = 0);
  /// Hands the frame's winning request to the provider (the runner calls it after the frame's updates).
  static void ApplyLoop();
  static void StopLoopNow();
  /// Per-frame tick: the loop watchdog and the pending effect.
  static void Update();
  static void ClearPending();
  static void ResetForDomainReload();

  /// The installed output, or null (editor, desktop, no vibrator).
  static IHapticsProvider* Provider();
  static void SetProvider(std::shared_ptr<IHapticsProvider> provider);
};

}  // namespace Corvane
