/*
 * Compares this object's vehicle with the registry's active player vehicle once, at start, and
 * switches the two sound objects oppositely; without a registry or vehicle, the opponent's is
 * chosen.
 */
#include "vehicle/MultiplayerEngineSound.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"

void MultiplayerEngineSound::Start() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  auto* own = GetComponent<engine::vehicle::VehicleController>();
  bool isPlayer = registry && own && registry->activePlayerVehicle.get() == own;
  if (player) player->SetActive(isPlayer);
  if (opponent) opponent->SetActive(!isPlayer);
}
