#pragma once

#include "core/Color.h"
#include "core/MonoBehaviour.h"
#include "core/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything drawn on a canvas: a colour, whether it catches pointer rays, and the alpha its
/// renderer multiplies in (toggles fade their check mark this way).
class Graphic : public MonoBehaviour {
 public:
  void Awake() override;

  const Color& color() const { return color_; }
  virtual void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  /// The renderer's own alpha, 0..1 (1 by default).
  float canvasRendererAlpha() const { return rendererAlpha_; }
  void SetCanvasRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

  RectTransform* rectTransform() const;
  /// The nearest canvas on the object or above it (inactive ones included), or null.
  Canvas* canvas() const;
  /// True when the screen point lies inside the rectangle (edges included) and the canvas groups above let rays through.
  virtual bool Raycast(const Vector2& screenPoint) const;

  /// Preferred size for layout; 0 unless the graphic has content of its own.
  virtual float preferredWidth() const { return 0; }
  virtual float preferredHeight() const { return 0; }

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  float rendererAlpha_ = 1;
};

}  // namespace engine
