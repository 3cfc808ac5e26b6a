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
  /// The car's finishing parts, once the garage has fitted the wheel models: brake discs that
  /// glow and their calipers, lamp flares and glass, the indicator relay, the wheel view's
  /// mount, the in-car gauges, the driver and the level of detail, the rain on the body and the
  /// windshield with its wipers; on a networked car also the opponent's engine sound.
  static void FitDetails(engine::GameObject& root, const CarSetup& setup, bool netplay);
};
