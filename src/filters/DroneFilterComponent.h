#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/VolumeComponent.h"
#include "engine/render/VolumeParameters.h"

/// What the photo looks have in common: settings only, drawn by the renderer's "Drone Filters"
/// feature, with `blend` first (how much of the effect's result shows).
class DroneFilterComponent : public engine::render::VolumeComponent {
 public:
  engine::render::ClampedFloatParameter blend{0.0f, 0.0f, 1.0f};

  /// Drawn only while active: the component's flag is set and `blend` is above 0.
  virtual bool IsActive() const { return active && blend.Value() > 0; }
  /// Where the profile editor lists it: "Drone Filters/" and the display name.
  std::string menuPath() const { return "Drone Filters/" + displayName(); }
  /// The renderer feature that has to be on the renderer for the look to show.
  static constexpr const char* RequiredFeature = "DroneFilterFeature";

  /// Parameter names in declaration order, as profiles store them.
  virtual std::vector<std::string> parameterNames() const = 0;
  /// The parameter stored under `name` (or under an earlier name of it); null when none.
  engine::render::VolumeParameterBase* FindParameter(std::string_view name);

 protected:
  DroneFilterComponent() = default;
  DroneFilterComponent(const DroneFilterComponent&) = default;
  DroneFilterComponent& operator=(const DroneFilterComponent&) = default;
  /// Earlier names that profiles may still use, as (earlier name, current name).
  virtual std::vector<std::pair<std::string, std::string>> formerNames() const { return {}; }
};
