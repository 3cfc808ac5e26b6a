/*
 * Builds single notes and answers how long they last and how strong they are at a given moment.
 * LevelAt multiplies a continuous note's intensity by Shape, the envelope gain over normalised
 * time, while taps stay at their full intensity. HapticWaveform calls Shape directly when it
 * samples a pattern.
 */
#include "haptics/HapticNote.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/math/Mathf.h"

namespace Corvane {

using engine::Mathf;

HapticNote HapticNote::Transient(std::int32_t timeMs, float intensity, float sharpness) {
  HapticNote note;
  note.type = NoteType::Transient;
  note.timeMs = timeMs;
  note.intensity = intensity;
  note.sharpness = sharpness;
  note.durationMs = 1;
  note.envelope = Envelope::Flat;
  return note;
}

HapticNote HapticNote::Continuous(std::int32_t timeMs, float intensity, float sharpness, std::int32_t durationMs,
                                  Envelope envelope) {
  HapticNote note;
  note.type = NoteType::Continuous;
  note.timeMs = timeMs;
  note.intensity = intensity;
  note.sharpness = sharpness;
  note.durationMs = durationMs;
  note.envelope = envelope;
  return note;
}

// The stored duration is ignored for taps, since the caller decides how long a tap lasts: a tap at
// 100 ms with transientMs 0 ends at 101.
std::int32_t HapticNote::EndMs(std::int32_t transientMs) const {
  const std::int64_t length = IsTransient() ? std::max<std::int32_t>(1, transientMs) : std::max<std::int32_t>(1, durationMs);
  // Added in 64 bits and capped, so a very late or long note ends at INT32_MAX instead of
  // overflowing.
  const std::int64_t end = static_cast<std::int64_t>(timeMs) + length;
  return static_cast<std::int32_t>(std::min<std::int64_t>(end, INT32_MAX));
}

float HapticNote::LevelAt(float u) const {
  if (IsTransient()) return intensity;
  return intensity * Shape(envelope, curve.get(), u);
}

float HapticNote::Shape(Envelope envelope, const engine::AnimationCurve* curve, float u) {
  u = Mathf::Clamp01(u);
  switch (envelope) {
    case Envelope::Decay:
      // Squared, so most of the strength goes early: a quarter is left at half time.
      return (1 - u) * (1 - u);
    case Envelope::Rise:
      return u;
    case Envelope::Fall:
      return 1 - u;
    case Envelope::Pulse:
      return PulseShape(u);
    case Envelope::Custom:
      // A missing or empty curve falls through to full gain, so the note plays flat rather than
      // silent.
      if (curve && curve->length() > 0) return Mathf::Clamp01(curve->Evaluate(u));
      return 1;
    default:
      return 1;
  }
}

// Three straight pieces that meet at their joints: 0 up to 1 at u = 0.12, down to 0.65 at 0.55,
// then to 0 at 1. For example, u = 0.06 gives 0.5.
float HapticNote::PulseShape(float u) {
  if (u < 0.12f) return u / 0.12f;
  if (u < 0.55f) return 1 - 0.35f * Mathf::Clamp01((u - 0.12f) / 0.43f);
  return 0.65f - 0.65f * Mathf::Clamp01((u - 0.55f) / 0.45f);
}

const char* EnvelopeName(HapticNote::Envelope envelope) {
  switch (envelope) {
    case HapticNote::Envelope::Flat: return "Flat";
    case HapticNote::Envelope::Decay: return "Decay";
    case HapticNote::Envelope::Rise: return "Rise";
    case HapticNote::Envelope::Fall: return "Fall";
    case HapticNote::Envelope::Pulse: return "Pulse";
    case HapticNote::Envelope::Custom: return "Custom";
  }
  return "Flat";
}

std::string HapticNote::Describe() const {
  if (IsTransient()) return engine::Format("T {0} ms · {1:0.00} · sharp {2:0.00}", timeMs, intensity, sharpness);
  return engine::Format("C {0} ms · {1} ms {2} · {3:0.00} · sharp {4:0.00}", timeMs, durationMs,
                        EnvelopeName(envelope), intensity, sharpness);
}

}  // namespace Corvane
