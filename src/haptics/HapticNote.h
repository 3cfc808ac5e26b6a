#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"

namespace Corvane {

/// One note of a haptic pattern: a tap (transient) or a shaped buzz (continuous) on a ms time line.
struct HapticNote {
  enum class NoteType : std::int32_t { Transient = 0, Continuous = 1 };
  enum class Envelope : std::int32_t { Flat = 0, Decay = 1, Rise = 2, Fall = 3, Pulse = 4, Custom = 5 };

  NoteType type = NoteType::Transient;
  std::int32_t timeMs = 0;
  /// 0..1.
  float intensity = 0;
  /// 0..1: 0 dull and long, 1 crisp and short.
  float sharpness = 0;
  /// Continuous notes only; transient notes carry 1.
  std::int32_t durationMs = 1;
  Envelope envelope = Envelope::Flat;
  /// Used by the Custom envelope only, sampled over 0..1; may be absent.
  std::shared_ptr<const engine::AnimationCurve> curve;

  static HapticNote Transient(std::int32_t timeMs, float intensity, float sharpness);
  static HapticNote Continuous(std::int32_t timeMs, float intensity, float sharpness, std::int32_t durationMs,
                               Envelope envelope);

  bool IsTransient() const { return type == NoteType::Transient; }
  /// A continuous note with an envelope other than Flat.
  bool IsShaped() const { return type == NoteType::Continuous && envelope != Envelope::Flat; }
  /// End of the note, with transients lasting `transientMs` (at least 1).
  std::int32_t EndMs(std::int32_t transientMs) const;
  /// The note's level at normalised time u (transients ignore u).
  float LevelAt(float u) const;
  /// The envelope's gain at u (clamped to 0..1).
  static float Shape(Envelope envelope, const engine::AnimationCurve* curve, float u);
  /// Fast attack, short sag, release; u already in 0..1.
  static float PulseShape(float u);
  std::string Describe() const;
};

/// The envelope's name as written in tools and logs ("Decay").
const char* EnvelopeName(HapticNote::Envelope envelope);

}  // namespace Corvane
