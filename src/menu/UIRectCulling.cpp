/*
 * Switches a graphic on or off each frame, depending on whether a corner of its rectangle lies on
 * the screen. LateUpdate asks IsVisibleFrom, which counts the corners that ScreenCorners returns.
 */
#include "menu/UIRectCulling.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using engine::Vector3;

std::array<Vector3, 4> UIRectCulling::ScreenCorners(const engine::RectTransform& rect,
                                                    const engine::render::Camera* camera) {
  std::array<Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  if (camera)
    for (Vector3& corner : corners) corner = camera->WorldToScreenPoint(corner);
  return corners;
}

int UIRectCulling::CountCornersVisibleFrom(const engine::RectTransform& rect, const engine::render::Camera* camera) {
  const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  int count = 0;
  // The ranges are half open: on a screen 1920 pixels wide x = 0 counts and x = 1920 does not, so
  // a rectangle that starts at the right edge is culled.
  for (const Vector3& c : ScreenCorners(rect, camera))
    if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) ++count;
  return count;
}

bool UIRectCulling::IsVisibleFrom(const engine::RectTransform& rect, const engine::render::Camera* camera) {
  if (!rect.gameObject()->activeInHierarchy()) return false;
  // A corner on screen, not overlap: a rectangle wider than the screen on every side is culled.
  return CountCornersVisibleFrom(rect, camera) > 0;
}

void UIRectCulling::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<engine::Graphic>();
}

void UIRectCulling::LateUpdate() {
  if (!targetGraphic) return;
  // The graphic alone is disabled, not its object, so this method keeps running and can switch it
  // on again.
  if (auto* rect = GetComponent<engine::RectTransform>()) targetGraphic->SetEnabled(IsVisibleFrom(*rect, nullptr));
}
