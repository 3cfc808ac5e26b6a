/*
 * Multiplies the alphas of the enabled canvas groups from an element up to the root or to a group
 * that ignores its parents, over a list cached by Watch or by a fresh walk in IsVisibleNow.
 */
#include "input/CanvasAlphaProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace GameInput {

void CanvasAlphaProbe::Watch(engine::Transform* transform) {
  // The same transform again keeps the collected list, so the hierarchy is walked only when the
  // target changes.
  if (target.get() == transform) return;
  target = engine::Ref<engine::Transform>(transform);
  groups.clear();
  for (engine::Transform* t = transform; t; t = t->parent()) {
    bool stop = false;
    for (auto* group : t->gameObject()->GetComponents<engine::CanvasGroup>()) {
      groups.emplace_back(group);
      // Stops the climb only after this object's remaining groups are collected too.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
}

float CanvasAlphaProbe::Alpha() const {
  float alpha = 1;
  for (const auto& group : groups)
    if (group && group->enabled()) alpha *= group->alpha();
  return alpha;
}

bool CanvasAlphaProbe::IsVisibleNow(const engine::Transform* transform) {
  float alpha = 1;
  for (const engine::Transform* t = transform; t; t = t->parent()) {
    bool stop = false;
    for (auto* group : t->gameObject()->GetComponents<engine::CanvasGroup>()) {
      if (group->enabled()) alpha *= group->alpha();
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  return alpha > VisibleAlpha;
}

}  // namespace GameInput
