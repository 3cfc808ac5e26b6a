#include "scenarios/MapStart.h"

#include <cstdio>
#include <optional>

#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/MapList.h"
#include "race/MapUnlockButton.h"
#include "account/DistanceProgress.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

std::optional<MapList::Map> Entry(const std::string& map) {
  auto maps = MapList::Instance();
  return maps ? maps->GetByName(map) : std::nullopt;
}

// Taps the menu's button of the map, as the player would; false when the menu shows none.
bool PressMapButton(const std::string& map) {
  engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
  engine::Transform* at = canvas ? canvas->transform()->Find("Maps/" + map) : nullptr;
  auto* button = at && at->gameObject()->activeInHierarchy() ? at->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  std::printf("Player presses \"%s\".\n", map.c_str());
  engine::PointerEventData click(nullptr);
  button->OnPointerClick(click);
  return true;
}

}  // namespace

MapUnlockButton* MapStart::LockOf(const std::string& map) {
  for (MapUnlockButton* lock : MapUnlockButton::active())
    if (lock->gameObject()->name() == map) return lock;
  return nullptr;
}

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
  // The player taps the map's button; a locked one does not take the tap.
  if (MapUnlockButton* lock = LockOf(map_); lock && !lock->IsUnlocked()) {
    refusal_ = engine::Format("Map \"{0}\" is locked: {1} ({2:F1} km driven in all).", map_,
                              lock->lockLabel ? lock->lockLabel->text() : lock->ProgressText(), DistanceProgress::TotalKm());
    std::printf("%s\n", refusal_.c_str());
    return;
  }
  if (!PressMapButton(map_)) {
    menu->SelectScene(map_);
    menu->SelectMode(entry->mode);
  }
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
