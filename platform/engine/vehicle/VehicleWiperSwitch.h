#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The car's wiper control as the package sees it: the game's wiper controller derives from
/// this, so the dashboard's wipers button can reach it.
class VehicleWiperSwitch : public MonoBehaviour {
 public:
  /// Toggles the wipers between off and automatic.
  virtual void Switch() = 0;
};

}  // namespace engine::vehicle
