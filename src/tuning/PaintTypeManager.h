#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "tuning/PaintType.h"

/// The paint finishes of body and wheel paint, by index.
struct PaintTypeManager {
  static constexpr std::string_view ResourceName = "PaintTypeManager";

  std::vector<PaintType> Types;
  std::vector<PaintType> TypesWheels;

  /// The asset, loaded on first use and kept; null while it is missing.
  static std::shared_ptr<const PaintTypeManager> Instance();
  /// The entry at the index clamped into the list; null for an empty list.
  static const PaintType* Clamped(const std::vector<PaintType>& types, int index);

  template <class V>
  void Fields(V& v) {
    v("Types", Types);
    v("TypesWheels", TypesWheels);
  }
};
