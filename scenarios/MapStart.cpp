#include "scenarios/MapStart.h"

#include <cstdio>
#include <optional>

#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/MapList.h"

namespace {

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
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  if (begun_ || !entry || !menu) return;
  begun_ = true;
  menu->SelectScene(map_);
  menu->SelectMode(entry->mode);
  menu->SetMultiplayer(0);
  std::printf("Starting the map \"%s\" (%s).\n", map_.c_str(),
              std::string(LN_GamePlayHandler::ModeName(static_cast<LN_GamePlayHandler::Mode>(entry->mode))).c_str());
  menu->StartRace();
}

void MapStart::Update() {
  if (!driven_) {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    engine::vehicle::VehicleController* car = race && race->player ? race->player->CarController() : nullptr;
    if (car) {
      driven_ = car;
      driver_.Drive(car);
      // Two-way maps carry the oncoming traffic on the left.
      if (race->mode == LN_GamePlayHandler::Mode::TwoWay) driver_.KeepLeftLanes(0);
    }
  }
  driver_.Update();
}
