#pragma once

#include "account/Powertrain.h"

namespace engine {
class GameObject;
}

/// Tells petrol, hybrid and electric cars apart.
class CarPowertrain {
 public:
  /// Electric with the electric sound link, hybrid with a torque-curve engine, else petrol
  /// (also for no car); inactive parts count.
  static Powertrain Of(const engine::GameObject* car);
};
