/*
 * Keeps the list of enabled windshield meshes that a render pass walks each time it draws.
 * Enabling fills in a missing mesh or material from the object's own components and then adds the
 * renderer; disabling or destroying takes it out, so the raw pointers don't outlive their objects.
 */
#include "rendering/WindshieldMeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace WindshieldEffects {

namespace {

// Built on first call, so the list exists whichever static initializer asks for it first.
std::vector<WindshieldMeshRenderer*>& Active() {
  static std::vector<WindshieldMeshRenderer*> renderers;
  return renderers;
}

const bool registered = engine::OnReset([] { Active().clear(); });

}  // namespace

const std::vector<WindshieldMeshRenderer*>& WindshieldMeshRenderer::ActiveRenderers() { return Active(); }

void WindshieldMeshRenderer::OnEnable() {
  // A mesh or material that is already set wins over the one found on the object.
  if (!mesh)
    if (const auto* filter = gameObject()->GetComponent<engine::render::MeshFilter>()) mesh = filter->sharedMesh;
  if (!material)
    if (const auto* renderer = gameObject()->GetComponent<engine::render::Renderer>();
        renderer && !renderer->sharedMaterials.empty())
      material = renderer->sharedMaterials.front();
  // Keeps a second enable from listing the renderer twice, which would draw its mesh twice.
  if (added) return;
  Active().push_back(this);
  added = true;
}

void WindshieldMeshRenderer::OnDisable() { Unregister(); }

void WindshieldMeshRenderer::OnDestroy() { Unregister(); }

void WindshieldMeshRenderer::Unregister() {
  auto& list = Active();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  added = false;
}

}  // namespace WindshieldEffects
