/*
 * Gives every graphic a rectangle on its object and tests screen points against it. The rectangle
 * is ensured on waking and again on each access, so callers may ask before the graphic has
 * awakened.
 */
#include "ui/Graphic.h"

#include <algorithm>
#include <array>

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

bool Graphic::Raycast(const Vector2& screenPoint) const {
  if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
  std::array<Vector3, 4> c;
  rectTransform()->GetWorldCorners(c);
  // Corners 0 and 2 span the rectangle when nothing is rotated, which holds for the game's UI.
  float xMin = std::min(c[0].x, c[2].x), xMax = std::max(c[0].x, c[2].x);
  // Taking the minimum and maximum keeps the test valid when the rectangle is mirrored and its
  // corners swap.
  float yMin = std::min(c[0].y, c[2].y), yMax = std::max(c[0].y, c[2].y);
  return screenPoint.x >= xMin && screenPoint.x <= xMax && screenPoint.y >= yMin && screenPoint.y <= yMax;
}

}  // namespace engine
