// The provider's continuous loop and the lab's tools.
#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/services/AndroidJavaObject.h"
#include "haptics/Haptics.h"
#include "haptics/HapticsSettings.h"
#include "haptics/MobileHapticsProvider.h"
#include "haptics/MobileHapticsProviderState.h"

namespace Corvane {

using engine::AndroidJavaBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::JavaObject;

namespace {

detail::MobileHapticsState& S() { return detail::ProviderState(); }

float Now() { return engine::Time::unscaledTime(); }

// Steps are compared in double: a forgotten step is the int32 minimum.
double StepDistance(double value, std::int32_t step) { return std::abs(value - static_cast<double>(step)); }

}  // namespace

// Needs repeated calls: a request held back by a one-shot, the minimum gap or the phase wait is
// not retried here, so a later call has to bring it again.
void MobileHapticsProvider::SetLoopAndroid(const HapticLoop& loop) {
  auto& s = S();
  if (s.tier == Tier::None) return;
  s.loopWanted = loop;
  const HapticsSettings* settings = Haptics::Settings();
  const float maxHz = settings ? settings->androidLoopMaxHz : 26.0f;
  const float hz = std::min(loop.pulseHz, maxHz);
  const int levelStep = LevelStep(loop.level);
  const float rateRaw = RateStepRaw(hz);
  const int rateStep = engine::Mathf::RoundToInt(rateRaw);
  const float now = Now();
  if (!s.loopOn) {
    // A one-shot owns the motor until it ends.
    if (now < s.oneShotUntil) return;
    IssueLoop(levelStep, rateStep, now);
    return;
  }
  // The unrounded values are compared with the steps last issued, and 0.6 is wider than the half
  // step where rounding flips. With level step 5 playing, a level of 0.55 gives 5.5 and is kept,
  // while 0.57 gives 5.7 and goes on towards a restart.
  if (StepDistance(engine::Mathf::Clamp01(loop.level) * LoopLevelSteps, s.loopLevelStep) < LoopHysteresis &&
      StepDistance(rateRaw, s.loopRateStep) < LoopHysteresis &&
      std::abs(loop.sharpness - s.loopSharpness) < LoopSharpnessStep) {
    // Back within the band, so the next real change gets its own full phase wait.
    s.loopPendingSince = -1;
    return;
  }
  // A new vibration replaces the one playing, so a restart now would cut the one-shot short.
  if (now < s.oneShotUntil) return;
  // Only the rate decides the gap: a change of one step or less waits 0.1 s, a larger jump or a
  // forgotten rate step 0.05 s.
  const float minGap = StepDistance(rateStep, s.loopRateStep) <= 1 ? LoopMinIssueSeconds : LoopMinIssueBigSeconds;
  if (now - s.loopIssuedAt < minGap) return;
  if (s.loopPendingSince < 0) s.loopPendingSince = now;
  if (s.loopPeriodMs > 0) {
    // Restart near a period boundary so the change is not felt as a stutter, but wait only so long.
    const float phase = std::fmod((now - s.loopIssuedAt) * 1000.0f, s.loopPeriodMs);
    // With a 100 ms period, 250 ms after the issue gives phase 50 and waits; 297 ms gives 97, 3 ms
    // from the boundary, and goes ahead. A change that keeps missing the window goes ahead 0.06 s
    // after it became pending.
    const bool nearBoundary = phase < LoopPhaseWindowMs || s.loopPeriodMs - phase < LoopPhaseWindowMs;
    if (!nearBoundary && now - s.loopPendingSince < LoopPhaseWaitSeconds) return;
  }
  IssueLoop(levelStep, rateStep, now);
}

void MobileHapticsProvider::IssueLoop(int levelStep, int rateStep, float now) {
  auto& s = S();
  try {
    const HapticLoop loop = s.loopWanted;
    const float rate = StepHz(rateStep);
    HapticWaveform::LoopPeriod(loop, rate, Tuning(), s.tier == Tier::Waveform, s.loopOnMs, s.loopOffMs, s.loopAmplitude);
    if (s.tier == Tier::Legacy) {
      // The legacy pattern opens with a pause, so the off time comes first here, while the
      // waveform below pairs each time with an amplitude and starts with on. The final 0 repeats
      // from the first entry until cancelled or replaced.
      AndroidJavaObject(s.vibrator).Call("vibrate", std::vector<std::int64_t>{s.loopOffMs, s.loopOnMs}, std::int32_t{0});
    } else {
      const JavaObject effect = AndroidJavaClass("android.os.VibrationEffect")
                                    .CallStatic<JavaObject>("createWaveform", std::vector<std::int64_t>{s.loopOnMs, s.loopOffMs},
                                                            std::vector<std::int32_t>{s.loopAmplitude, 0}, std::int32_t{0});
      SendOnce(effect);
    }
    // Recorded only once the call got through: after an exception the old steps stay, so the next
    // SetLoopAndroid still sees the difference and tries again.
    s.loopOn = true;
    s.loopLevelStep = levelStep;
    s.loopRateStep = rateStep;
    s.loopSharpness = loop.sharpness;
    s.loopIssuedAt = now;
    s.loopPendingSince = -1;
    s.loopPeriodMs = static_cast<float>(s.loopOnMs + s.loopOffMs);
    if (LogPlays())
      engine::Debug::Log(engine::Format("[Haptics] loop {0:0.0} Hz: {1}@{2} {3}@0 ({4})", rate, s.loopOnMs,
                                        s.loopAmplitude, s.loopOffMs, UsageName()));
  } catch (const AndroidJavaException& e) {
    engine::Debug::LogWarning(std::string("[Haptics] Loop failed: ") + e.what());
  }
}

void MobileHapticsProvider::StopLoopAndroid() {
  auto& s = S();
  // Without a loop nothing is cancelled, so a lone one-shot plays to its end.
  if (!s.loopOn) return;
  s.loopOn = false;
  s.loopLevelStep = detail::kNoStep;
  s.loopRateStep = detail::kNoStep;
  try {
    // Also ends a one-shot in progress.
    AndroidJavaObject(s.vibrator).Call("cancel");
  } catch (const AndroidJavaException& e) {
    engine::Debug::LogWarning(std::string("[Haptics] Loop stop failed: ") + e.what());
  }
  if (LogPlays()) engine::Debug::Log("[Haptics] loop stopped");
}

void MobileHapticsProvider::SetTouchUsage(bool on) {
  EnsureAndroid();
  S().touchUsage = on;
  RebuildAttributes();
  if (LogPlays()) engine::Debug::Log("[Haptics] touch usage " + UsageName());
}

void MobileHapticsProvider::ClearCache() {
  auto& s = S();
  // The cached effects are released by hand, since clearing the map afterwards drops their
  // handles.
  for (auto& [key, entry] : s.cache) AndroidJavaBridge::Release(entry.effect);
  s.cache.clear();
  // The next loop request re-issues the loop with the new tuning.
  s.loopLevelStep = detail::kNoStep;
}

void MobileHapticsProvider::PlayRaw(int milliseconds, int amplitude, bool oneShot) {
  EnsureAndroid();
  auto& s = S();
  if (s.tier == Tier::None) return;
  // createOneShot rejects a duration of zero or less, so at least 1 ms is sent.
  const std::int64_t ms = std::max(1, milliseconds);
  amplitude = std::clamp(amplitude, 1, 255);
  const float seconds = static_cast<float>(ms) / 1000.0f + TailSeconds;
  const bool overLoop = s.loopOn;
  try {
    if (oneShot && !s.loopOn && s.vibrationEffect) {
      const JavaObject effect =
          AndroidJavaClass("android.os.VibrationEffect").CallStatic<JavaObject>("createOneShot", ms, std::int32_t{amplitude});
      SendOnce(effect);
      // Holds back SetLoopAndroid until the pulse and its tail are over: 200 ms gives 0.215 s.
      s.oneShotUntil = Now() + seconds;
    } else {
      const std::int64_t timings[] = {ms};
      const std::int32_t amplitudes[] = {amplitude};
      const std::int64_t legacy[] = {0, ms};
      PlayOverLoop(timings, amplitudes, legacy, seconds);
    }
    if (LogPlays())
      engine::Debug::Log(engine::Format("[Haptics] raw {0} {1}@{2} ({3}{4})",
                                        oneShot && !overLoop && s.vibrationEffect ? "one-shot" : "waveform", ms, amplitude,
                                        UsageName(), overLoop ? ", over loop" : ""));
  } catch (const AndroidJavaException& e) {
    engine::Debug::LogWarning(std::string("[Haptics] Raw vibration failed: ") + e.what());
  }
}

// Takes over the handle, so callers must not use it again. The rethrow lets them see the failure:
// IssueLoop then skips its bookkeeping and PlayRaw leaves oneShotUntil as it was.
void MobileHapticsProvider::SendOnce(JavaObject effect) {
  try {
    Send(effect);
  } catch (...) {
    AndroidJavaBridge::Release(effect);
    throw;
  }
  AndroidJavaBridge::Release(effect);
}

}  // namespace Corvane
