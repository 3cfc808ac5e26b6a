/*
 * Keeps one process-wide frame interval, set back to 1 on reset, and derives from the frame count
 * whether a frame renders.
 */
#include "engine/render/OnDemandRendering.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace engine::render {
namespace {

int& Interval() {
  static int interval = 1;
  return interval;
}

const bool registered = OnReset([] { Interval() = 1; });

}  // namespace

int OnDemandRendering::renderFrameInterval() { return Interval(); }

void OnDemandRendering::SetRenderFrameInterval(int interval) { Interval() = std::max(interval, 1); }

// With interval 3, frames 0, 3 and 6 render. The setter's minimum of 1 keeps the divisor from
// being zero.
bool OnDemandRendering::willCurrentFrameRender() { return Time::frameCount() % Interval() == 0; }

}  // namespace engine::render
