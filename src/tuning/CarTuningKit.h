#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

/// Fits a car template with its tuners and the parts they show: body paint, window tint, chrome
/// trim, a spoiler mount, the wheels with their tyres, rims and geometry, and the plate mounts.
class CarTuningKit {
 public:
  /// Addressable keys of the spoilers every car can mount.
  static constexpr std::array<std::string_view, 3> kSpoilers{"Spoilers/Lip", "Spoilers/Duck Tail", "Spoilers/Wing"};

  /// Call while building the template, after its wheels exist; the record is stored under saveName.
  static void Fit(engine::GameObject& root, const std::string& saveName);
};
