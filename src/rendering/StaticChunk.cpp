/*
 * Lists the objects in its hierarchy that have an enabled renderer and a mesh filter, then adds an
 * empty "StaticRoot" child.
 */
#include "rendering/StaticChunk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

void StaticChunk::Start() {
  // Emptied first, so a repeated Start lists nothing twice.
  combined.clear();
  for (auto* renderer : gameObject()->GetComponentsInChildren<engine::render::Renderer>())
    if (renderer->enabled() && renderer->gameObject()->GetComponent<engine::render::MeshFilter>())
      combined.push_back(renderer->gameObject());
  engine::GameObject* root = engine::GameObject::Create("StaticRoot");
  root->transform()->SetParent(transform(), false);
  root->transform()->SetLocalPosition({0, 0, 0});
}
