/*
 * Holds texture bindings beside the materials instead of inside them, together with the culling
 * switch, in one state that a reset clears. Each access goes through Find, which first drops the
 * bindings of destroyed materials.
 */
#include "engine/render/MaterialTextures.h"

#include <map>
#include <vector>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct Binding {
  std::weak_ptr<Material> material;
  // Compared by address only and never dereferenced; the weak pointer tells whether the material
  // still lives.
  const Material* key = nullptr;
  std::map<int, RenderTextureRef> textures;
};

struct State {
  std::vector<Binding> bindings;
  bool invertCulling = false;
};

State& S() {
  static State s;
  return s;
}

const bool registered = OnReset([] { S() = State{}; });

Binding* Find(const Material& material) {
  // Sweeping before the search keeps a new material at a reused address from picking up a dead
  // one's textures.
  std::erase_if(S().bindings, [](const Binding& b) { return b.material.expired(); });
  for (Binding& b : S().bindings)
    if (b.key == &material) return &b;
  return nullptr;
}

}  // namespace

void MaterialTextures::SetTexture(const MaterialRef& material, int propertyId, RenderTextureRef texture) {
  if (!material) return;
  Binding* b = Find(*material);
  if (!b) {
    S().bindings.push_back(Binding{material, material.get(), {}});
    // Taken after the push, which may move the bindings.
    b = &S().bindings.back();
  }
  b->textures[propertyId] = std::move(texture);
}

RenderTextureRef MaterialTextures::GetTexture(const Material& material, int propertyId) {
  const Binding* b = Find(material);
  if (!b) return nullptr;
  auto found = b->textures.find(propertyId);
  return found == b->textures.end() ? nullptr : found->second;
}

bool MaterialTextures::HasTexture(const Material& material, int propertyId) {
  const Binding* b = Find(material);
  return b && b->textures.count(propertyId) > 0;
}

bool GL::invertCulling() { return S().invertCulling; }

void GL::SetInvertCulling(bool invert) { S().invertCulling = invert; }

}  // namespace engine::render
