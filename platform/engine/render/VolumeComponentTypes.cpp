/*
 * Holds one table of volume component types, searched in order by name or by C++ type. Each entry
 * carries functions built for one concrete type, so callers can create, copy or reset a component
 * through its base class. Field pairs an entry's field names with the component's own parameter
 * list by position.
 */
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

// The casts are unchecked: clone and reset need a component that really is a T, such as one whose
// entry came from Of.
template <class T>
VolumeComponentTypes::Type Entry(const char* name, std::vector<std::string> fields) {
  return {name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
          [](const VolumeComponent& c) { return std::make_unique<T>(static_cast<const T&>(c)); }, std::move(fields),
          [](VolumeComponent& c) { static_cast<T&>(c) = T(); }};
}

// Types are code, not state: a reset keeps them. The pipeline's own come first.
std::vector<VolumeComponentTypes::Type>& Types() {
  static std::vector<VolumeComponentTypes::Type> types = {
      Entry<Bloom>("Bloom", {}),
      Entry<ColorAdjustments>("ColorAdjustments", {"postExposure", "contrast", "colorFilter", "hueShift", "saturation"}),
      Entry<ColorCurves>("ColorCurves", {"hueVsHue", "hueVsSat", "satVsSat", "lumVsSat"}),
      Entry<DepthOfField>("DepthOfField", {"mode", "gaussianStart", "gaussianEnd", "focusDistance", "aperture"}),
      Entry<ScreenSpaceLensFlare>("ScreenSpaceLensFlare", {"intensity"}),
  };
  return types;
}

}  // namespace

void VolumeComponentTypes::Add(Type type) {
  auto& types = Types();
  auto it = std::find_if(types.begin(), types.end(), [&](const Type& t) { return t.name == type.name; });
  // Replacing keeps the entry's place in the table; adding a new name can reallocate the vector,
  // which invalidates pointers Find returned earlier.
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
  // A type registered under two names gives the entry that comes first in the table.
  for (const Type& t : Types())
    if (t.type == type) return &t;
  return nullptr;
}

VolumeParameterBase* VolumeComponentTypes::Field(VolumeComponent& component, std::string_view field) {
  const Type* type = Of(component);
  if (!type) return nullptr;
  const std::vector<VolumeParameterBase*> params = component.parameters();
  // Stops at the shorter list, so a type without field names, such as Bloom, gives null. For
  // ColorAdjustments "contrast" is at index 1 and gives params[1].
  for (size_t i = 0; i < type->fields.size() && i < params.size(); ++i)
    if (type->fields[i] == field) return params[i];
  return nullptr;
}

}  // namespace engine::render
