/*
 * Fits a root screen-space canvas to the screen and resolves scale and draw order through the
 * hierarchy for nested ones. Waking, enabling, a screen change, a new render mode and a new scale
 * factor all end in Refresh, which leaves nested and world-space canvases untouched.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  Refresh();
}

void Canvas::OnEnable() {
  // The handler captures this canvas, so OnDisable must remove it by the stored id.
  screenHandler_ = Screen::changed().AddHandler([this] { Refresh(); });
  Refresh();
}

void Canvas::OnDisable() { Screen::changed().RemoveHandler(screenHandler_); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  return root == this ? scaleFactor_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
  // The negated test also turns away NaN, and Refresh relies on a non-zero factor when it divides.
  if (!(factor > 0)) return;
  scaleFactor_ = factor;
  Refresh();
}

bool Canvas::isRootCanvas() const {
  Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::renderOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  Transform* parent = transform()->parent();
  Canvas* above = parent->gameObject()->GetComponentInParent<Canvas>(true);
  return above ? above->renderOrder() : sortingOrder_;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(gameObject()); }

void Canvas::Refresh() {
  if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  transform()->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rt->SetAnchorMin(Vector2::zero());
  rt->SetAnchorMax(Vector2::zero());
  rt->SetPivot({0.5f, 0.5f});
  // On an 800 x 600 screen with factor 2 the size becomes 400 x 300, which the local scale of 2
  // brings back to 800 x 600.
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
}

}  // namespace engine
