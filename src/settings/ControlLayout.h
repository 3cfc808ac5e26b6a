#pragma once

#include <string_view>

#include "engine/math/Vector2.h"

/// Stored layout of an adjustable on-screen control, by id: "Control_<id>_x", "_y", "_Scale", "_Alpha".
class ControlLayout {
 public:
  static constexpr std::string_view Prefix = "Control_";

  /// A layout counts as stored when its "_x" key exists.
  static bool Has(std::string_view id);
  /// Reads the four values, each defaulting to what is passed in; false (nothing read) when none is stored.
  static bool Load(std::string_view id, engine::Vector2& position, float& scale, float& alpha);
  static void Save(std::string_view id, float x, float y, float scale, float alpha);
  static void SavePosition(std::string_view id, float x, float y);
};
