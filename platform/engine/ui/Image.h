#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite drawn on a canvas: simple, nine-sliced, tiled or filled.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  /// 0..1 (clamped); how much of a filled image shows.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value) { fillCenter_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  /// The sprite's pixel size divided by its pixels per unit over the canvas's reference pixels per unit.
  float preferredWidth() const override;
  float preferredHeight() const override;
  /// Sizes the rectangle to the preferred size.
  void SetNativeSize();

 private:
  float PixelScale() const;

  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
