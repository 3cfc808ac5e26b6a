/*
 * On start, switches off the detail levels and the listed objects, and leaves the listed renderers
 * casting shadows without being drawn; empty references are skipped.
 */
#include "drone/DroneLogic.h"

#include "engine/core/GameObject.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"

namespace Corvane::Drone::Model {

void DroneLogic::Start() {
  if (_lodGroup) _lodGroup->SetEnabled(false);
  for (const auto& object : _disableObjects)
    if (object) object->SetActive(false);
  for (const auto& renderer : _renderers)
    if (renderer) renderer->shadowCastingMode = engine::render::ShadowCastingMode::ShadowsOnly;
}

}  // namespace Corvane::Drone::Model
