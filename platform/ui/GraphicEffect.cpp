/*
 * Stores an effect's layer mask and its rate, limited to 0..1.
 */
#include "ui/GraphicEffect.h"

#include "core/Mathf.h"

namespace engine {

void GraphicEffect::SetRate(float rate, int layerMask) {
  rate_ = Mathf::Clamp01(rate);
  layerMask_ = layerMask;
}

}  // namespace engine
