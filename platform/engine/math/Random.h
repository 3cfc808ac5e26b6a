#pragma once

#include "engine/math/RandomGenerator.h"

namespace engine {

/// The engine's global random generator. A reset re-seeds it with kDefaultSeed.
class Random {
 public:
  using State = RandomGenerator::State;
  static constexpr int kDefaultSeed = 12345;

  static void InitState(int seed);
  static State state();
  static void SetState(const State& state);
  /// Uniform in [0,1], both ends included.
  static float value();
  /// Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
};

}  // namespace engine
