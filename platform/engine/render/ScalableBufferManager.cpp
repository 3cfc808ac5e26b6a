/*
 * Holds the two dynamic-resolution factors in one shared state, passing each through Clamp on the
 * way in so that the getters can return them unchanged.
 */
#include "engine/render/ScalableBufferManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct Factors {
  float width = 1, height = 1;
};

Factors& State() {
  static Factors factors;
  return factors;
}

const bool registered = OnReset([] { State() = Factors{}; });

// The negated test also catches NaN, which fails every comparison: NaN gives 1, 0 or -2 gives
// 0.01, and 1.5 gives 1.
float Clamp(float scale) {
  // A zero share would leave nothing to render into.
  if (!(scale > 0)) return std::isnan(scale) ? 1.0f : 0.01f;
  return std::min(scale, 1.0f);
}

}  // namespace

float ScalableBufferManager::widthScaleFactor() { return State().width; }

float ScalableBufferManager::heightScaleFactor() { return State().height; }

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
  State().width = Clamp(widthScale);
  State().height = Clamp(heightScale);
}

}  // namespace engine::render
