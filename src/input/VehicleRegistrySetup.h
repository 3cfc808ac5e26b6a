#pragma once

namespace engine::vehicle {
class VehicleRegistry;
}

/// What the game changes at each scene's vehicle registry: package overrides it does not use are
/// switched off, the player's input manager is started and the rebinding is loaded, and saved
/// again when the registry goes.
class VehicleRegistrySetup {
 public:
  static void Install();
  static void OnRegistryCreated(engine::vehicle::VehicleRegistry* registry);
  static void OnRegistryDisabled(engine::vehicle::VehicleRegistry* registry);
};
