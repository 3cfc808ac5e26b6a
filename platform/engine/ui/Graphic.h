#pragma once

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything drawn on a canvas: a colour, whether it catches pointer rays, and the colour its
/// renderer multiplies in (cross-fades and toggles' check marks tween that one, never `color`).
class Graphic : public MonoBehaviour {
 public:
  /// The material drawn with; none for the canvas default.
  render::MaterialRef material;

  void Awake() override;

  const Color& color() const { return color_; }
  virtual void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  /// The renderer's own alpha, 0..1 (1 by default).
  float canvasRendererAlpha() const { return rendererColor_.a; }
  void SetCanvasRendererAlpha(float alpha) { rendererColor_.a = alpha; }
  /// The renderer's own colour (white by default), multiplied with `color` when drawn.
  const Color& canvasRendererColor() const { return rendererColor_; }
  void SetCanvasRendererColor(const Color& color) { rendererColor_ = color; }

  /// Tweens the renderer colour to `target` over `duration` seconds (real time with `ignoreTimeScale`),
  /// only the channels asked for. A new fade replaces a running one; on an inactive object it jumps to the end.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  /// The same for the renderer alpha alone.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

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
  Color rendererColor_ = Color::white();
  Coroutine fade_;
};

}  // namespace engine
