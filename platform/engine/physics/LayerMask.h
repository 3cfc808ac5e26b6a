#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of physics layers as bits (layer n is bit 1 << n). Layer names are project settings.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  /// Layer number of a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// Name of a layer 0..31, empty when unnamed or out of range.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// Names a layer (project settings); layers 0..31.
  static void SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
