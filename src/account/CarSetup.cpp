/*
 * Finds a car's figures in the loaded table and returns a copy; the first row with the name wins.
 */
#include "account/CarSetup.h"

#include "engine/data/Resources.h"

std::shared_ptr<const CarSetups> CarSetups::Instance() { return engine::Resources::Load<CarSetups>("CarSetups"); }

CarSetup CarSetups::For(std::string_view playerCar) {
  if (auto table = Instance())
    for (const CarSetup& car : table->cars)
      if (car.playerCar == playerCar) return car;
  // Also reached when the table is missing. Only the name is filled in, so mass stays 1500.
  CarSetup fallback;
  fallback.playerCar = std::string(playerCar);
  return fallback;
}
