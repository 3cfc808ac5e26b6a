/*
 * Gives out copies of materials and recognises them later by a name suffix alone, so no separate
 * record is kept.
 */
#include "weather/RuntimeMaterial.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace {
constexpr std::string_view kCopySuffix = " (Instance)";
}

bool RuntimeMaterial::IsCopy(const engine::render::Material& material) {
  const std::string& name = material.name;
  // The length check comes first, since subtracting from a shorter name's unsigned size would
  // wrap.
  return name.size() >= kCopySuffix.size() && std::string_view(name).substr(name.size() - kCopySuffix.size()) == kCopySuffix;
}

engine::render::MaterialRef RuntimeMaterial::CopyOf(const engine::render::MaterialRef& material) {
  if (!material || IsCopy(*material)) return material;
  auto copy = std::make_shared<engine::render::Material>(*material);
  copy->name = material->name + std::string(kCopySuffix);
  return copy;
}

engine::render::MaterialRef RuntimeMaterial::Own(engine::render::Renderer* renderer) {
  if (!renderer || renderer->sharedMaterials.empty() || !renderer->sharedMaterials[0]) return nullptr;
  if (IsCopy(*renderer->sharedMaterials[0])) return renderer->sharedMaterials[0];
  // Edits a local list and assigns it back whole; later calls find the copy in slot 0 and return
  // it.
  auto slots = renderer->sharedMaterials;
  slots[0] = CopyOf(slots[0]);
  renderer->sharedMaterials = slots;
  return slots[0];
}
