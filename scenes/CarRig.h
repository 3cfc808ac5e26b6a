#pragma once

#include "account/CarSetup.h"

namespace engine {
class GameObject;
}

/// Fits a car template's root with its drivable parts: body and collider, engine, clutch,
/// gearbox, differential, lights, inputs, four wheels, and the race's run state, bomb and smoke.
class CarRig {
 public:
  static void Build(engine::GameObject& root, const CarSetup& setup);
};
