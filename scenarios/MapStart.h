#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "scenarios/HeadlessDriver.h"

namespace engine::vehicle {
class VehicleController;
}
class MapUnlockButton;

/// Starts the map the command line named once the main menu is up, as a player picking it in
/// the menu would: the map and its race mode are chosen in the menu and its start pressed. The headless
/// driver then drives the player's car.
class MapStart {
 public:
  /// `ram`: the driver never dodges or brakes for the car ahead.
  explicit MapStart(std::string map, bool ram = false) : map_(std::move(map)) { driver_.SetRamming(ram); }

  /// False (and a message in `error`) for a map the "Map List" does not hold.
  static bool Exists(const std::string& map, std::string& error);
  /// Chooses the map and presses start (once). Call once the main menu is up.
  void Begin();
  /// Call before every frame.
  void Update();
  HeadlessDriver& driver() { return driver_; }
  /// The map's button was locked and the start was refused.
  bool refused() const { return !refusal_.empty(); }
  /// What the player was told when the start was refused.
  const std::string& refusal() const { return refusal_; }
  /// The lock on the menu's button of this map, if the menu shows one.
  static MapUnlockButton* LockOf(const std::string& map);

 private:
  std::string map_;
  bool begun_ = false;
  std::string refusal_;
  HeadlessDriver driver_;
  engine::Ref<engine::vehicle::VehicleController> driven_;
};
