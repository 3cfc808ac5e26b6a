#pragma once

#include <array>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RectTransform;
namespace render {
class Camera;
}
}  // namespace engine

/// Stops drawing a graphic while its rectangle is scrolled off the screen.
class UIRectCulling : public engine::MonoBehaviour {
 public:
  /// The graphic on the same object when not set.
  engine::Ref<engine::Graphic> targetGraphic;

  /// True when the rectangle covers any part of the screen; false on an inactive object. Without a
  /// camera the corners are taken as screen pixels (screen-space canvases).
  static bool IsVisibleFrom(const engine::RectTransform& rect, const engine::render::Camera* camera);
  /// How many of the four corners lie on the screen.
  static int CountCornersVisibleFrom(const engine::RectTransform& rect, const engine::render::Camera* camera);

  void Awake() override;
  void LateUpdate() override;

 private:
  static std::array<engine::Vector3, 4> ScreenCorners(const engine::RectTransform& rect,
                                                      const engine::render::Camera* camera);
};
