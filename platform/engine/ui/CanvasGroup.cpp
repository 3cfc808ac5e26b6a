/*
 * Answers interaction, raycast and alpha queries by one shared walk from an object up through its
 * parents. The walk hands enabled groups to a callback, which ends it early by returning false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <class F>
void WalkGroups(const GameObject* object, F&& visit) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      // The stop waits until the whole object is done, so its other groups still count.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts();
    return allowed;
  });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25; returning true keeps the walk going.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

}  // namespace engine
