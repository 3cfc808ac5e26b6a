/*
 * Runs the player loop frame by frame at a chosen delta, with every multi-frame run built on the
 * single step.
 */
#include "scenarios/Harness.h"

#include "engine/core/PlayerLoop.h"

namespace test {

void Harness::Step() { engine::PlayerLoop::RunFrame(delta_); }
void Harness::Step(float delta) { engine::PlayerLoop::RunFrame(delta); }

void Harness::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Harness::StepSeconds(float seconds) {
  double elapsed = 0;
  // The tolerance keeps a tiny rounding shortfall in the sum from adding a frame.
  while (elapsed + 1e-9 < seconds) {
    Step();
    elapsed += delta_;
  }
}

bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  // Catches a condition met by the very last frame.
  return done();
}

}  // namespace test
