#pragma once

namespace engine {
class GameObject;
}

/// The probe rig of a player car: an engine probe, its renderer and the switch that picks the
/// tier of the stored reflection quality (off at 0, and on every car but the player's).
class CarReflectionRig {
 public:
  static void Fit(engine::GameObject& car);
};
