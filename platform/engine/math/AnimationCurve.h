#pragma once

#include <vector>

namespace engine {

/// One key of a curve: a value at a time and the slopes arriving at (in) and leaving (out) it.
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;

  constexpr Keyframe() = default;
  /// A key with flat (zero) tangents.
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

/// A value over time: cubic Hermite segments between keys, held at the end keys' values outside them.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// S-shaped ease with flat ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// Holds value from timeStart to timeEnd.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  /// Value at time; 0 for a curve without keys. An infinite tangent makes its segment a step.
  float Evaluate(float time) const;
  /// Adds a key with flat tangents; returns its index, or -1 when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  /// Removes the key at index; out-of-range indices are ignored.
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces all keys (sorted by time).
  void SetKeys(std::vector<Keyframe> keys);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
