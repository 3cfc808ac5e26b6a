#pragma once

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "tuning/Selector.h"

namespace ColorSelector {

/// The hue ring: top is hue 0, then clockwise. Tints the square with the pure hue.
class CircleSelector : public Selector {
 public:
  engine::Ref<engine::Image> _boxImage;
  /// Its "_Bias_Outer" and "_Bias_Inner" add up to the marker's distance from the centre, as a
  /// fraction of half the ring's size.
  engine::render::MaterialRef _circleMat;
  engine::Event<> OnChanged;

  float h() const { return _h; }
  /// Places the marker for the hue and tints the square; raises nothing.
  void Set(float h);
  float CrosshairDistance() const;

 protected:
  void OnPointer(engine::PointerEventData& e) override;

 private:
  void PlaceCrosshair();
  void TintBox();
  float _h = 0;
  engine::render::MaterialRef _boxMat;
};

}  // namespace ColorSelector
