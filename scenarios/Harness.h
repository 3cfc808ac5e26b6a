#pragma once

#include <functional>

namespace test {

/// Steps the player loop deterministically: every frame is `delta` seconds of real time.
class Harness {
 public:
  explicit Harness(float delta = 1.0f / 60.0f) : delta_(delta) {}

  void SetDelta(float delta) { delta_ = delta; }
  float delta() const { return delta_; }

  /// Runs one frame of the given length (default: the harness delta).
  void Step();
  void Step(float delta);
  void StepFrames(int frames);
  /// Runs frames until at least `seconds` of real time passed.
  void StepSeconds(float seconds);
  /// Runs frames until the predicate holds or `maxFrames` ran; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);

 private:
  float delta_;
};

}  // namespace test
