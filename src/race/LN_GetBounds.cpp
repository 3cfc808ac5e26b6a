#include "race/LN_GetBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

engine::Vector3 LN_GetBounds::GetBoundsCenter(engine::Transform* transform) {
  if (!transform) return engine::Vector3::zero();
  bool any = false;
  engine::Bounds box;
  for (auto* renderer : transform->gameObject()->GetComponentsInChildren<engine::render::Renderer>()) {
    engine::Bounds b = renderer->bounds();
    if (!any) {
      box = b;
      any = true;
    } else {
      box.Encapsulate(b);
    }
  }
  return any ? box.center : engine::Vector3::zero();
}
