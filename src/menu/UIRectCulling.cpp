#include "menu/UIRectCulling.h"

#include <algorithm>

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
  for (const Vector3& c : ScreenCorners(rect, camera))
    if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) ++count;
  return count;
}

bool UIRectCulling::IsVisibleFrom(const engine::RectTransform& rect, const engine::render::Camera* camera) {
  if (!rect.gameObject()->activeInHierarchy()) return false;
  // Overlap rather than a corner on screen: a backdrop larger than the screen has every corner
  // outside it and must still be drawn.
  const auto corners = ScreenCorners(rect, camera);
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return maxX >= 0 && minX < w && maxY >= 0 && minY < h;
}

void UIRectCulling::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<engine::Graphic>();
}

void UIRectCulling::LateUpdate() {
  if (!targetGraphic) return;
  if (auto* rect = GetComponent<engine::RectTransform>()) targetGraphic->SetEnabled(IsVisibleFrom(*rect, nullptr));
}
