/*
 * Stores the chosen map in the preferences, loads its scene in a coroutine and hands the player's
 * car to the driver when it appears. Begin and Update may be called repeatedly: one flag limits
 * the load to once, and the car reference limits the handover to once per car.
 */
#include "MapStart.h"

#include <cstdio>
#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Task.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_LoadingScreen.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/MapList.h"

namespace {

// Empty as well while there is no map list, so Exists then reports the map as missing.
std::optional<MapList::Map> Entry(const std::string& map) {
  auto maps = MapList::Instance();
  return maps ? maps->GetByName(map) : std::nullopt;
}

}  // namespace

bool MapStart::Exists(const std::string& map, std::string& error) {
  if (Entry(map)) return true;
  error = "no map \"" + map + "\" in the map list (see --help)";
  return false;
}

void MapStart::Begin() {
  auto entry = Entry(map_);
  if (begun_ || !entry) return;
  begun_ = true;
  engine::EncryptedPrefs::SetString("SelectedScene", map_);
  engine::EncryptedPrefs::SetInt("SelectedModeIndex", entry->mode);
  engine::EncryptedPrefs::SetInt("Multiplayer", 0);
  std::printf("Starting the map \"%s\".\n", map_.c_str());
  Load(map_).Forget();
}

void MapStart::Update() {
  // The reference reads as null once its car is destroyed, so a later car is picked up in turn.
  if (!driven_) {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    engine::vehicle::VehicleController* car = race && race->player ? race->player->CarController() : nullptr;
    if (car) {
      driven_ = car;
      driver_.Drive(car);
    }
  }
  driver_.Update();
}

// Takes the name by value: the coroutine outlives the call and needs its own copy.
engine::AsyncTask<void> MapStart::Load(std::string map) {
  // A player picks the map after the menu is up, not while its own load is still being announced.
  co_await engine::Task::NextFrame();
  LN_LoadingScreen* screen = LN_LoadingScreen::Instance();
  if (!screen) {
    engine::SceneManager::LoadScene(map);
    co_return;
  }
  screen->SetState(true);
  screen->ClearProgressText();
  co_await screen->WaitUntilOpaque();
  auto load = engine::SceneManager::LoadSceneAsync(map);
  // Progress 0.45 shows as half. The screen is looked up anew each time because it may go away
  // during the load.
  while (load && !load->isDone()) {
    // The engine holds a load at 0.9 until it activates.
    if (auto* shown = LN_LoadingScreen::Instance()) shown->SetProgress(engine::Mathf::Clamp01(load->progress() / 0.9f));
    co_await engine::Task::NextFrame();
  }
}
