#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Transform;
}

namespace GameInput {

/// The effective canvas-group alpha over an element, so faded-out panels count as invisible.
class CanvasAlphaProbe {
 public:
  static constexpr float VisibleAlpha = 0.05f;

  CanvasAlphaProbe() { groups.reserve(8); }

  /// Collects the groups from the transform upwards, up to one that ignores its parents.
  void Watch(engine::Transform* transform);
  /// Product of the alphas of the collected groups that still exist and are enabled; 1 without any.
  float Alpha() const;
  bool IsVisible() const { return Alpha() > VisibleAlpha; }
  /// The same walk, uncached.
  static bool IsVisibleNow(const engine::Transform* transform);

 private:
  std::vector<engine::Ref<engine::CanvasGroup>> groups;
  engine::Ref<engine::Transform> target;
};

}  // namespace GameInput
