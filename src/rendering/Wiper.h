#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace WindshieldEffects {

/// One wiper blade as the wiper buffers hold it (40 bytes, packed): the pivot, the blade now
/// (inner end x, y, outer end x, y) and the blade a few ticks ago, all in plane positions.
struct Wiper {
  engine::Vector2 origin;
  engine::Vector4 pos;
  engine::Vector4 prevPos;
};

static_assert(sizeof(Wiper) == 40, "the wiper buffers hold 40-byte records");

}  // namespace WindshieldEffects
