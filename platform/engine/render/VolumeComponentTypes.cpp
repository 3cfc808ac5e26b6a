#include "engine/render/VolumeComponentTypes.h"

#include <algorithm>
#include <vector>

namespace engine::render {
namespace {

// Types are code, not state: a reset keeps them.
std::vector<VolumeComponentTypes::Type>& Types() {
  static std::vector<VolumeComponentTypes::Type> types;
  return types;
}

}  // namespace

void VolumeComponentTypes::Add(Type type) {
  auto& types = Types();
  auto it = std::find_if(types.begin(), types.end(), [&](const Type& t) { return t.name == type.name; });
  if (it != types.end())
    *it = std::move(type);
  else
    types.push_back(std::move(type));
}

const VolumeComponentTypes::Type* VolumeComponentTypes::Find(std::string_view name) {
  for (const Type& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

const VolumeComponentTypes::Type* VolumeComponentTypes::Find(std::type_index type) {
  for (const Type& t : Types())
    if (t.type == type) return &t;
  return nullptr;
}

}  // namespace engine::render
