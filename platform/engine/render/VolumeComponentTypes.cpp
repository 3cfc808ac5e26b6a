#include "engine/render/VolumeComponentTypes.h"

#include <algorithm>
#include <vector>

#include "engine/render/Bloom.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/ScreenSpaceLensFlare.h"

namespace engine::render {
namespace {

template <class T>
VolumeComponentTypes::Type Entry(const char* name) {
  return {name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
          [](const VolumeComponent& c) { return std::make_unique<T>(static_cast<const T&>(c)); }};
}

// Types are code, not state: a reset keeps them. The pipeline's own come first.
std::vector<VolumeComponentTypes::Type>& Types() {
  static std::vector<VolumeComponentTypes::Type> types = {
      Entry<Bloom>("Bloom"),
      Entry<ColorAdjustments>("ColorAdjustments"),
      Entry<ColorCurves>("ColorCurves"),
      Entry<DepthOfField>("DepthOfField"),
      Entry<ScreenSpaceLensFlare>("ScreenSpaceLensFlare"),
  };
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
