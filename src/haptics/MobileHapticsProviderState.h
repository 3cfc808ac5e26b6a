/*
 * Holds the mutable record behind the provider's static methods: device facts, cached effects, the
 * loop last issued and the time a one-shot ends. SetLoopAndroid compares each request with the
 * loop fields, which IssueLoop updates after a successful send. There is no lock, so the
 * main-thread rule protects it.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "haptics/HapticLoop.h"
#include "haptics/MobileHapticsProvider.h"

namespace Corvane::detail {

// Lies some two billion below zero, so the distance from a requested step exceeds LoopHysteresis
// and the loop is issued again.
constexpr std::int32_t kNoStep = std::numeric_limits<std::int32_t>::min();

/// The provider's run-wide state, shared by its source files.
struct MobileHapticsState {
  std::optional<bool> logPlays;
  std::string capabilities = "no haptics provider (editor or desktop)";
  bool ready = false;
  std::int32_t apiLevel = 0;
  MobileHapticsProvider::Tier tier = MobileHapticsProvider::Tier::None;
  bool amplitudeControl = false;
  bool envelopeEffects = false;
  bool touchUsage = true;
  engine::JavaObject vibrator;
  /// The VibrationEffect class is reachable (API 26 and later).
  bool vibrationEffect = false;
  engine::JavaObject attributes;
  /// (pattern id, strength percent) -> entry.
  std::map<std::pair<std::int32_t, std::int32_t>, MobileHapticsProvider::Entry> cache;
  std::vector<std::int64_t> timings;
  std::vector<std::int32_t> amplitudes;
  std::vector<std::int64_t> pattern;
  std::string text;

  bool loopOn = false;
  HapticLoop loopWanted;
  std::int32_t loopLevelStep = kNoStep;
  std::int32_t loopRateStep = kNoStep;
  float loopSharpness = 0;
  float loopIssuedAt = 0;
  float loopPeriodMs = 0;
  // Negative means no change is waiting; otherwise the time a wanted change first got past the
  // minimum gap.
  float loopPendingSince = -1;
  std::int64_t loopOnMs = 0;
  std::int64_t loopOffMs = 0;
  std::int32_t loopAmplitude = 0;
  float oneShotUntil = 0;

  MobileHapticsState() {
    timings.reserve(64);
    amplitudes.reserve(64);
    pattern.reserve(64);
    text.reserve(256);
  }
};

MobileHapticsState& ProviderState();

}  // namespace Corvane::detail
