#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

/// The shared tyre and rim templates; index = tyre or rim number.
struct WheelsTunings {
  static constexpr std::string_view ResourceName = "WheelsTunings";

  std::vector<engine::PrefabRef> disks;
  std::vector<engine::PrefabRef> tires;

  /// The asset, loaded on first use and kept; null while it is missing.
  static std::shared_ptr<const WheelsTunings> Instance();
  /// From {"disks":[names],"tires":[names]}: each name a template whose root draws that mesh.
  static std::optional<WheelsTunings> FromResourceText(std::string_view text);
};
