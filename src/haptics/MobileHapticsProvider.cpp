/*
 * Plays effects on the Android vibrator through the Java bridge. EnsureAndroid probes the device
 * once and picks a tier, which decides how patterns are converted and sent. PlayAndroid finds or
 * builds a cached entry and sends it alone, or merged with the loop when one is running. All of
 * this shares one state object, whose Java handles are released by hand.
 */
#include "haptics/MobileHapticsProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/services/AndroidJavaObject.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticPattern.h"
#include "haptics/Haptics.h"
#include "haptics/HapticsSettings.h"
#include "haptics/MobileHapticsProviderState.h"

namespace Corvane {

using engine::AndroidJavaBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::JavaObject;

namespace detail {

MobileHapticsState& ProviderState() {
  static MobileHapticsState state;
  return state;
}

namespace {
// A fresh state has `ready` unset, so the device is probed again after a reset.
const bool registered = engine::OnReset([] { ProviderState() = MobileHapticsState{}; });
}

}  // namespace detail

namespace {

detail::MobileHapticsState& S() { return detail::ProviderState(); }

float Now() { return engine::Time::unscaledTime(); }

/// Releases a handle when the scope ends, also when a Java call throws.
struct Released {
  JavaObject object;
  ~Released() { AndroidJavaBridge::Release(object); }
};

// The caller owns the returned handle and must release it. Newer systems are asked through the
// vibrator manager; if that throws or yields nothing, the plain service is tried, and an exception
// from that one reaches the caller.
JavaObject GetVibrator(JavaObject activity, int apiLevel) {
  JavaObject vibrator;
  if (apiLevel >= MobileHapticsProvider::VibratorManagerApi) {
    JavaObject manager;
    try {
      manager = AndroidJavaObject(activity).Call<JavaObject>("getSystemService", "vibrator_manager");
      if (manager) vibrator = AndroidJavaObject(manager).Call<JavaObject>("getDefaultVibrator");
    } catch (const AndroidJavaException&) {
      // Older vibrator service below.
      vibrator = {};
    }
    // Runs after success and failure alike, as the manager is needed only to fetch the vibrator.
    AndroidJavaBridge::Release(manager);
  }
  if (!vibrator) vibrator = AndroidJavaObject(activity).Call<JavaObject>("getSystemService", "vibrator");
  return vibrator;
}

// Reads the probed state, so it has to run after the tier, attributes and envelope support are
// set. Touch usage also reads "off" when creating the attributes failed.
std::string CapabilitiesText() {
  const auto& s = S();
  std::string text = engine::Format("Android API {0}, vibrator {1}", s.apiLevel, s.vibrator ? "yes" : "no");
  if (!s.vibrator) return text;
  text += ", amplitude control ";
  text += s.apiLevel < MobileHapticsProvider::VibrationEffectApi ? "n/a below Android 8" : (s.amplitudeControl ? "yes" : "no");
  text += ", envelope effects ";
  text += s.apiLevel < MobileHapticsProvider::EnvelopeEffectsApi ? "n/a below Android 16"
                                                                   : (s.envelopeEffects ? "yes (unused)" : "no");
  text += ", tier ";
  text += MobileHapticsProvider::TierName(s.tier);
  text += ", touch usage ";
  text += s.attributes ? "yes" : (s.apiLevel >= MobileHapticsProvider::VibrationAttributesApi ? "off" : "n/a below Android 13");
  return text;
}

}  // namespace

void MobileHapticsProvider::Install() {
  EnsureAndroid();
  // With no usable vibrator no provider is installed, and calls to Haptics then do nothing.
  if (S().tier != Tier::None) Haptics::SetProvider(std::make_shared<AndroidProvider>());
}

void MobileHapticsProvider::EnsureAndroid() {
  auto& s = S();
  if (s.ready) return;
  // Set before the probe, so a device that fails it is not probed again on each call.
  s.ready = true;
  try {
    s.apiLevel = AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT");
    JavaObject activity = AndroidJavaBridge::CurrentActivity();
    {
      // The activity handle is needed only for this lookup and is released at the end of the
      // block, even if the lookup throws.
      Released activityHandle{activity};
      s.vibrator = GetVibrator(activity, s.apiLevel);
    }
    // A device can return the service object without having a motor; it is then treated like one
    // with no vibrator.
    if (s.vibrator && !AndroidJavaObject(s.vibrator).Call<bool>("hasVibrator")) {
      AndroidJavaBridge::Release(s.vibrator);
      s.vibrator = {};
    }
    if (!s.vibrator) {
      s.tier = Tier::None;
    } else {
      if (s.apiLevel >= VibrationEffectApi) {
        s.vibrationEffect = true;
        s.amplitudeControl = AndroidJavaObject(s.vibrator).Call<bool>("hasAmplitudeControl");
        // Without amplitude control the motor only switches on and off, so BuildEntry asks for a
        // waveform without graded levels.
        s.tier = s.amplitudeControl ? Tier::Waveform : Tier::OnOff;
      } else {
        s.tier = Tier::Legacy;
      }
      const HapticsSettings* settings = Haptics::Settings();
      // Must come before RebuildAttributes, which reads it.
      s.touchUsage = settings ? settings->androidTouchUsage : true;
      RebuildAttributes();
      if (s.apiLevel >= EnvelopeEffectsApi) {
        // Caught here because this query is optional: in the outer handler a failure would give up
        // a working vibrator.
        try {
          s.envelopeEffects = AndroidJavaObject(s.vibrator).Call<bool>("areEnvelopeEffectsSupported");
        } catch (const AndroidJavaException&) {
          s.envelopeEffects = false;
        }
      }
    }
    s.capabilities = CapabilitiesText();
    engine::Debug::Log("[Haptics] " + s.capabilities);
  } catch (const AndroidJavaException& e) {
    engine::Debug::LogWarning(std::string("[Haptics] No vibrator on this device: ") + e.what());
    // Undoes a half-finished probe; tier None then makes PlayAndroid return 0 at once.
    AndroidJavaBridge::Release(s.vibrator);
    s.vibrator = {};
    s.vibrationEffect = false;
    s.tier = Tier::None;
  }
}

// Makes the attributes match touchUsage. The old handle is released first; a null one, whether
// through the switch, an older system or a failed call, makes Send use the plain form of vibrate.
void MobileHapticsProvider::RebuildAttributes() {
  auto& s = S();
  AndroidJavaBridge::Release(s.attributes);
  s.attributes = {};
  if (!s.touchUsage || s.apiLevel < VibrationAttributesApi) return;
  try {
    s.attributes = AndroidJavaClass("android.os.VibrationAttributes").CallStatic<JavaObject>("createForUsage", UsageTouch);
  } catch (const AndroidJavaException&) {
    s.attributes = {};
  }
}

void MobileHapticsProvider::Send(JavaObject effect) {
  auto& s = S();
  // The form with attributes exists from Android 13 on; RebuildAttributes leaves them null below
  // that.
  if (s.attributes)
    AndroidJavaObject(s.vibrator).Call("vibrate", effect, s.attributes);
  else
    AndroidJavaObject(s.vibrator).Call("vibrate", effect);
}

// Converts a pattern into what the current tier can send. The effect must have a pattern, which
// PlayAndroid checks. The shared buffers in the state are only scratch space, so their contents
// are copied into the entry.
MobileHapticsProvider::Entry MobileHapticsProvider::BuildEntry(const HapticEffect& effect) {
  auto& s = S();
  Entry entry;
  // Lets PlayAndroid notice that the pattern was edited after this build.
  entry.version = effect.pattern->Version();
  std::int64_t totalMs = 0;
  if (!HapticWaveform::Build(effect.pattern.get(), effect.strength, Tuning(), s.tier == Tier::Waveform, s.timings,
                             s.amplitudes, totalMs)) {
    // This entry is cached too, so an empty pattern is not converted again at every play.
    entry.summary = "nothing to play";
    return entry;
  }
  entry.timings = s.timings;
  entry.amplitudes = s.amplitudes;
  // Below Android 8 there is no VibrationEffect class, so a plain on/off list is kept; otherwise
  // the Java effect is made once and reused. The -1 means no repeat.
  if (s.tier == Tier::Legacy) {
    HapticWaveform::ToOnOffPattern(s.timings, s.amplitudes, s.pattern);
    entry.legacy = s.pattern;
  } else {
    entry.effect = AndroidJavaClass("android.os.VibrationEffect")
                       .CallStatic<JavaObject>("createWaveform", entry.timings, entry.amplitudes, std::int32_t{-1});
  }
  // Busy time in seconds: 250 ms count as 0.25 plus the tail.
  entry.seconds = static_cast<float>(totalMs) / 1000.0f + TailSeconds;
  auto& text = s.text;
  text.clear();
  for (std::size_t i = 0; i < entry.timings.size(); ++i) {
    if (i > 0) text += ' ';
    text += engine::Format("{0}@{1}", entry.timings[i], entry.amplitudes[i]);
  }
  // Timings 10 and 20 with amplitudes 255 and 0 read "10@255 20@0, 30 ms".
  text += engine::Format(", {0} ms", totalMs);
  entry.summary = text;
  return entry;
}

// Returns the seconds the output will be busy, or 0 when nothing was sent or a Java call threw.
float MobileHapticsProvider::PlayAndroid(const std::shared_ptr<HapticEffect>& effect) {
  auto& s = S();
  if (s.tier == Tier::None || !effect || !effect->pattern) return 0;
  try {
    const HapticPattern& pattern = *effect->pattern;
    // Strength is keyed in hundredths, which bounds the entries per pattern: 0.501 and 0.504 both
    // give 50 and share the waveform built for whichever came first.
    const auto key = std::make_pair(pattern.Id(), Quantise(effect->strength));
    auto found = s.cache.find(key);
    if (found == s.cache.end() || found->second.version != pattern.Version()) {
      if (found != s.cache.end()) {
        // The handle has to be released before the erase drops the cache's record of it.
        AndroidJavaBridge::Release(found->second.effect);
        s.cache.erase(found);
      }
      // The entry is built before it is inserted, so an exception leaves no half-made one in the
      // cache.
      found = s.cache.emplace(key, BuildEntry(*effect)).first;
    }
    const Entry& entry = found->second;
    if (LogPlays())
      engine::Debug::Log(engine::Format("[Haptics] {0} ×{1:0.00} → {2} ({3}, {4}{5})", pattern.name, effect->strength,
                                        entry.summary, TierName(s.tier), UsageName(), s.loopOn ? ", over loop" : ""));
    if (entry.seconds <= 0) return 0;
    // A new vibrate call replaces the one in progress, so sending the effect alone would cut the
    // loop off.
    if (s.loopOn) {
      PlayOverLoop(entry.timings, entry.amplitudes, entry.legacy ? std::span<const std::int64_t>(*entry.legacy)
                                                                 : std::span<const std::int64_t>(), entry.seconds);
    } else if (entry.effect) {
      Send(entry.effect);
      // Set after sending, so a call that throws does not mark the output as busy.
      s.oneShotUntil = Now() + entry.seconds;
    } else if (entry.legacy) {
      AndroidJavaObject(s.vibrator).Call("vibrate", *entry.legacy, std::int32_t{-1});
      s.oneShotUntil = Now() + entry.seconds;
    }
    return entry.seconds;
  } catch (const AndroidJavaException& e) {
    engine::Debug::LogWarning(std::string("[Haptics] Vibration failed: ") + e.what());
    return 0;
  }
}

// Sends a one-shot that leads back into the running loop as a single vibration. The converters set
// `repeat` to the index from which the vibrator cycles; without a loop it stays -1 and the
// one-shot plays once.
void MobileHapticsProvider::PlayOverLoop(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes,
                                         std::span<const std::int64_t> legacy, float seconds) {
  auto& s = S();
  const float now = Now();
  if (s.tier == Tier::Legacy) {
    if (s.loopOn) {
      std::int32_t repeat = 0;
      auto pattern = HapticWaveform::CompositeLegacy(legacy, s.loopOnMs, s.loopOffMs, repeat);
      AndroidJavaObject(s.vibrator).Call("vibrate", pattern, repeat);
    } else {
      AndroidJavaObject(s.vibrator).Call("vibrate", std::vector<std::int64_t>(legacy.begin(), legacy.end()), std::int32_t{-1});
    }
  } else {
    std::vector<std::int64_t> t;
    std::vector<std::int32_t> a;
    std::int32_t repeat = -1;
    if (s.loopOn) {
      HapticWaveform::Composite(timings, amplitudes, s.loopOnMs, s.loopOffMs, s.loopAmplitude, t, a, repeat);
    } else {
      t.assign(timings.begin(), timings.end());
      a.assign(amplitudes.begin(), amplitudes.end());
    }
    // Depends on the loop's current timing and level, so it is built for this play and released
    // after sending instead of being cached.
    Released effect{AndroidJavaClass("android.os.VibrationEffect").CallStatic<JavaObject>("createWaveform", t, a, repeat)};
    Send(effect.object);
  }
  // Sent at 10.0 with 0.3 s to play, both times become 10.3.
  s.oneShotUntil = now + seconds;
  // The loop's cycle resumes when the one-shot ends.
  if (s.loopOn) s.loopIssuedAt = now + seconds;
}

const std::string& MobileHapticsProvider::Capabilities() { return S().capabilities; }

void MobileHapticsProvider::SetCapabilities(std::string text) { S().capabilities = std::move(text); }

bool MobileHapticsProvider::LogPlays() { return S().logPlays.value_or(false); }

void MobileHapticsProvider::SetLogPlays(bool on) { S().logPlays = on; }

// Whole hundredths from 0 to 100: 0.456 gives 46, and anything above 1 gives 100.
int MobileHapticsProvider::Quantise(float value) { return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(value) * 100); }

int MobileHapticsProvider::LevelStep(float level) {
  return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(level) * LoopLevelSteps);
}

// A logarithmic scale with 12 steps per doubling: LoopBaseHz is step 0 and twice that is step 12.
// Rates below 1 Hz count as 1, which keeps the logarithm finite at 0.
float MobileHapticsProvider::RateStepRaw(float pulseHz) { return 12 * std::log2(std::max(1.0f, pulseHz) / LoopBaseHz); }

int MobileHapticsProvider::RateStep(float pulseHz) { return engine::Mathf::RoundToInt(RateStepRaw(pulseHz)); }

// The inverse of RateStepRaw: step 12 doubles the base and -12 halves it. Going through RateStep
// and back moves a rate by at most half a step, about 3 percent.
float MobileHapticsProvider::StepHz(int step) { return LoopBaseHz * std::exp2(static_cast<float>(step) / 12.0f); }

// Read afresh for each build; entries already cached keep the tuning they were built with.
HapticWaveform::Tuning MobileHapticsProvider::Tuning() {
  if (const HapticsSettings* settings = Haptics::Settings()) return settings->AndroidTuning();
  return HapticWaveform::Tuning::Default();
}

std::string MobileHapticsProvider::UsageName() {
  const auto& s = S();
  if (s.attributes) return "touch";
  return s.apiLevel >= VibrationAttributesApi ? "default usage" : "n/a below Android 13";
}

const char* MobileHapticsProvider::TierName(Tier tier) {
  switch (tier) {
    case Tier::Legacy: return "Legacy";
    case Tier::OnOff: return "OnOff";
    case Tier::Waveform: return "Waveform";
    default: return "None";
  }
}

MobileHapticsProvider::Tier MobileHapticsProvider::CurrentTier() { return S().tier; }

bool MobileHapticsProvider::LoopRunning() { return S().loopOn; }

}  // namespace Corvane
