#include "race/LN_SetLightmapsManually.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void LN_SetLightmapsManually::AlignLightmaps(const engine::GameObject* reference, engine::GameObject* target) {
  if (!reference || !target) return;
  // Templates are deactivated once their copies exist, so inactive objects count as well.
  auto from = reference->GetComponentsInChildren<engine::render::Renderer>(true);
  auto to = target->GetComponentsInChildren<engine::render::Renderer>(true);
  size_t n = std::min(from.size(), to.size());
  for (size_t i = 0; i < n; ++i) {
    to[i]->lightmapIndex = from[i]->lightmapIndex;
    to[i]->lightmapScaleOffset = from[i]->lightmapScaleOffset;
  }
}
