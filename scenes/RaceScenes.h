#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "RaceScene.h"

/// The race scenes of the game, one per map of the "Map List".
class RaceScenes {
 public:
  static const std::vector<RaceSceneLayout>& Layouts();
  static std::optional<RaceSceneLayout> Find(std::string_view name);
  /// Registers a builder for every map of the "Map List" and returns the map names in list
  /// order; a map without a layout is logged and left out.
  static std::vector<std::string> Register();
};
