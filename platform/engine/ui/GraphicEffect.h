#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

/// The UI visual-effects package's effect component: driven by a rate 0..1 over a mask of effect
/// layers. Headless, it keeps what it was last given.
class GraphicEffect : public MonoBehaviour {
 public:
  /// Clamps the rate to 0..1.
  void SetRate(float rate, int layerMask);
  float rate() const { return rate_; }
  int layerMask() const { return layerMask_; }

 private:
  float rate_ = 0;
  int layerMask_ = 0;
};

}  // namespace engine
