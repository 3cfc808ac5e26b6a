#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A seeded xorshift128 generator; identical seeds give identical sequences on every run and machine.
class RandomGenerator {
 public:
  /// The four words of generator state.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend constexpr bool operator==(const State& a, const State& b) {
      return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
    }
  };

  constexpr explicit RandomGenerator(int seed = 0) { InitState(seed); }

  /// Restarts the sequence from seed.
  constexpr void InitState(int seed) {
    // Spread the seed over the four words with the classic 1812433253 chain.
    uint32_t x = static_cast<uint32_t>(seed);
    state_.s0 = x;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
  }
  const State& state() const { return state_; }
  /// Restores a saved state; an all-zero state (which would repeat 0 forever) is replaced by the seed-0 state.
  void SetState(const State& state);

  /// Next raw 32-bit number.
  uint32_t NextUInt();
  /// Uniform in [0,1], both ends included.
  float value();
  /// Uniform in [min, max] (both included; also when min > max).
  float Range(float min, float max);
  /// Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  /// Uniform point inside the unit sphere.
  Vector3 insideUnitSphere();
  /// Uniform point on the unit sphere's surface.
  Vector3 onUnitSphere();
  /// Uniform point inside the unit circle.
  Vector2 insideUnitCircle();
  /// Uniformly distributed rotation.
  Quaternion rotation();

 private:
  State state_;
};

}  // namespace engine
