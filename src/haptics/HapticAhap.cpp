/*
 * Turns haptic notes into the JSON text of an Apple haptic pattern. Build first writes one event
 * per audible note, then a separate intensity curve for each shaped note, in time order and
 * trimmed so that no two overlap. Level and Sharpness apply the device tuning for both the text
 * and the simpler impact fallback. The caller's builder string is reused as the work buffer.
 */
#include "haptics/HapticAhap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

using engine::Mathf;

namespace {

// Kept between calls so the list's storage is reused; Build clears it before use.
std::vector<std::size_t>& ShapedIndices() {
  static std::vector<std::size_t> indices = [] {
    std::vector<std::size_t> list;
    list.reserve(8);
    return list;
  }();
  return indices;
}

// Invariant text, at most three decimals, never "-0".
std::string Num(float value) { return engine::Format("{0:0.###}", value); }

void AppendParameter(std::string& b, const char* id, float value) {
  b += "{\"ParameterID\":\"";
  b += id;
  b += "\",\"ParameterValue\":";
  b += Num(value);
  b += '}';
}

void AppendEvent(std::string& b, const HapticNote& note, float intensity, float sharpness) {
  b += "{\"Event\":{\"Time\":";
  b += Num(static_cast<float>(note.timeMs) / 1000.0f);
  if (note.IsTransient()) {
    b += ",\"EventType\":\"HapticTransient\"";
  } else {
    b += ",\"EventType\":\"HapticContinuous\",\"EventDuration\":";
    // Very short continuous notes are stretched to the minimum length; Build uses the same length
    // for their curves.
    b += Num(static_cast<float>(std::max(HapticAhap::MinContinuousMs, note.durationMs)) / 1000.0f);
  }
  b += ",\"EventParameters\":[";
  AppendParameter(b, "HapticIntensity", intensity);
  b += ',';
  AppendParameter(b, "HapticSharpness", sharpness);
  b += "]}}";
}

void AppendPoint(std::string& b, float time, float value) {
  b += "{\"Time\":";
  b += Num(time);
  b += ",\"ParameterValue\":";
  b += Num(value);
  b += '}';
}

}  // namespace

float HapticAhap::Sharpness(float sharpness, const Tuning& tuning) {
  // A tuning factor of zero or less counts as unset and leaves the note's sharpness unscaled.
  const float s = tuning.sharpness > 0 ? tuning.sharpness : 1.0f;
  return Mathf::Clamp01(sharpness * s);
}

float HapticAhap::Level(float level, const Tuning& tuning, bool floor) {
  level = Mathf::Clamp01(level);
  // Silence is returned before the floor applies, so a silent note is never lifted to the minimum.
  if (level <= 0) return 0;
  const float g = tuning.gamma > 0 ? tuning.gamma : 1.0f;
  // A gamma below 1 lifts weak notes: at the default tuning 0.5 becomes about 0.66, while 0.05
  // becomes about 0.17 and is then raised to the floor of 0.25.
  float a = std::max(0.0f, tuning.gain) * std::pow(level, g);
  if (a <= 0) return 0;
  if (floor) a = std::max(a, tuning.minIntensity);
  return Mathf::Clamp01(a);
}

std::string HapticAhap::Build(const HapticPattern* pattern, float strength, const Tuning& tuning, std::string& builder) {
  if (!pattern) {
    builder.clear();
    return {};
  }
  return Build(pattern->notes, strength, tuning, builder);
}

std::string HapticAhap::Build(std::span<const HapticNote> notes, float strength, const Tuning& tuning,
                              std::string& builder) {
  builder.clear();
  // The negated test turns away a NaN strength as well as zero and negative ones.
  if (notes.empty() || !(strength > 0)) return {};
  builder += "{\"Version\":1.0,\"Pattern\":[";
  auto& shaped = ShapedIndices();
  shaped.clear();
  bool any = false;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const HapticNote& note = notes[i];
    const float intensity = Level(note.intensity * strength, tuning, true);
    if (intensity == 0) continue;
    if (any) builder += ',';
    AppendEvent(builder, note, intensity, Sharpness(note.sharpness, tuning));
    any = true;
    // Only audible notes get a curve; the index is kept because the curves are written after all
    // the events.
    if (note.IsShaped()) shaped.push_back(i);
  }
  if (!any) {
    builder.clear();
    return {};
  }
  // Notes may come in any order, but the trimming below needs rising start times. The stable sort
  // keeps notes with equal times in their given order.
  std::stable_sort(shaped.begin(), shaped.end(),
                   [&](std::size_t a, std::size_t b) { return notes[a].timeMs < notes[b].timeMs; });
  // The iOS engine applies one intensity curve at a time, so curves never overlap.
  float earliest = 0;
  for (std::size_t index : shaped) {
    const HapticNote& note = notes[index];
    const float d = static_cast<float>(note.timeMs) / 1000.0f;
    const float f = static_cast<float>(std::max(MinContinuousMs, note.durationMs)) / 1000.0f;
    // A curve starts late if the previous one is still running. After a note from 0 to 100 ms, one
    // from 50 to 150 ms starts its curve at 102 ms, already 0.52 of the way through its shape.
    const float e = std::max(d, earliest);
    // A note that ends before the previous curve is finished gets no curve of its own.
    if (e >= d + f) continue;
    // A 100 ms note gets 10 points. Two is the least that keeps the n - 1 divisor above zero, and
    // one place is left free for the closing point.
    const int n = Mathf::Clamp(Mathf::RoundToInt(static_cast<float>(note.durationMs) / CurveStepMs), 2, MaxCurvePoints - 1);
    builder += ",{\"ParameterCurve\":{\"ParameterID\":\"HapticIntensityControl\",\"Time\":";
    builder += Num(e);
    builder += ",\"ParameterCurveControlPoints\":[";
    const float l = d + f - e;
    for (int i = 0; i < n; ++i) {
      const float o = l * static_cast<float>(i) / static_cast<float>(n - 1);
      if (i > 0) builder += ',';
      AppendPoint(builder, o, HapticNote::Shape(note.envelope, note.curve.get(), (e - d + o) / f));
    }
    // Back to full just after the note, so later events are not scaled.
    builder += ',';
    AppendPoint(builder, l + 0.001f, 1);
    builder += "]}}";
    // The closing point sits 1 ms after the note, so the next curve may begin 2 ms after it
    // without touching.
    earliest = d + f + 0.002f;
  }
  builder += "]}";
  return builder;
}

std::string HapticAhap::BuildPulseTrain(float pulseHz, std::string& builder, float& loopEndSeconds) {
  builder.clear();
  const float hz = std::max(1.0f, pulseHz);
  const int count = std::max(1, Mathf::RoundToInt(hz));
  // The loop ends one full period after the last pulse, so the repeat keeps an even beat: 12.4 Hz
  // gives 12 pulses and an end at about 0.968 s.
  loopEndSeconds = static_cast<float>(count) / hz;
  builder += "{\"Version\":1.0,\"Pattern\":[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) builder += ',';
    builder += "{\"Event\":{\"Time\":";
    // A fourth decimal keeps the pulse spacing finer than the whole milliseconds used for notes.
    builder += engine::Format("{0:0.####}", static_cast<float>(i) / hz);
    builder += ",\"EventType\":\"HapticTransient\",\"EventParameters\":[";
    AppendParameter(builder, "HapticIntensity", 1);
    builder += ',';
    AppendParameter(builder, "HapticSharpness", 0.5f);
    builder += "]}}";
  }
  builder += "]}";
  return builder;
}

int HapticAhap::FallbackStyle(const HapticPattern* pattern, float strength, const Tuning& tuning, float& intensity) {
  if (!pattern) {
    intensity = 0;
    return 1;
  }
  return FallbackStyle(pattern->notes, strength, tuning, intensity);
}

// The strongest note stands for the whole pattern, and the first one wins a tie. An empty list
// gives intensity 0 and, at the default tuning, the medium style.
int HapticAhap::FallbackStyle(std::span<const HapticNote> notes, float strength, const Tuning& tuning, float& intensity) {
  float level = 0, sharpness = 0.5f;
  bool found = false;
  for (const auto& note : notes)
    if (!found || note.intensity > level) {
      level = note.intensity;
      sharpness = note.sharpness;
      found = true;
    }
  intensity = Level(level * strength, tuning, true);
  const float s = Sharpness(sharpness, tuning);
  // The thresholds apply after tuning: at the default factor a note sharpness of 0.25 becomes 0.3
  // and is soft, while 0.6 becomes 0.72 and is rigid.
  if (s < 0.35f) return 3;
  if (s < 0.7f) return 1;
  return 4;
}

}  // namespace Corvane
