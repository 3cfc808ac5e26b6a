#pragma once

#include <span>
#include <utility>

#include "engine/math/RandomGenerator.h"

/// Array helpers over a caller's generator.
class RandomExtensions {
 public:
  /// Fisher-Yates from the end; arrays shorter than 2 stay as they are.
  template <class T>
  static void Shuffle(engine::RandomGenerator& rng, std::span<T> array) {
    for (size_t n = array.size(); n > 1; --n) {
      size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
      std::swap(array[n - 1], array[k]);
    }
  }
};
