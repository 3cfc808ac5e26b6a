#pragma once

#include <string>

#include "HeadlessDriver.h"
#include "engine/core/Ref.h"
#include "engine/tasks/AsyncTask.h"

namespace engine::vehicle {
class VehicleController;
}

/// Starts the map the command line named once the main menu is up, as a player picking it in
/// the menu would: the choice is stored, the loading screen fades in and the scene loads behind
/// it. The headless driver then drives the player's car.
class MapStart {
 public:
  explicit MapStart(std::string map) : map_(std::move(map)) {}

  /// False (and a message in `error`) for a map the "Map List" does not hold.
  static bool Exists(const std::string& map, std::string& error);
  /// Stores the choice and starts the load (once). Call when the main menu scene has loaded.
  void Begin();
  /// Call before every frame.
  void Update();

 private:
  static engine::AsyncTask<void> Load(std::string map);

  std::string map_;
  bool begun_ = false;
  HeadlessDriver driver_;
  engine::Ref<engine::vehicle::VehicleController> driven_;
};
