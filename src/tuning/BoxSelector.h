#pragma once

#include "engine/core/Event.h"
#include "tuning/Selector.h"

namespace ColorSelector {

/// The saturation/value square.
class BoxSelector : public Selector {
 public:
  engine::Event<> OnChanged;

  float s() const { return _s; }
  float v() const { return _v; }
  /// Places the marker for the values; raises nothing.
  void Set(float s, float v);

 protected:
  void OnPointer(engine::PointerEventData& e) override;

 private:
  void PlaceCrosshair();
  float _s = 0, _v = 0;
};

}  // namespace ColorSelector
