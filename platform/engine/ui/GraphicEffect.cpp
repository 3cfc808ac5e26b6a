/*
 * Stores a clamped effect rate with its layer mask.
 */
#include "engine/ui/GraphicEffect.h"

#include "engine/math/Mathf.h"

namespace engine {

void GraphicEffect::SetRate(float rate, int layerMask) {
  rate_ = Mathf::Clamp01(rate);
  layerMask_ = layerMask;
}

}  // namespace engine
