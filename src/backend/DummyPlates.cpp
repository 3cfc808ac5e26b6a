/*
 * Runs plate spins against a balance the caller passes by reference. SpinRandom checks the
 * interval and money, charges, generates, then stores the spin that SelectPlate reads back.
 */
#include "backend/DummyPlates.h"

#include "account/PlateGenerators.h"
#include "engine/core/Debug.h"

bool DummyPlates::CanSpin(int playerMoney) const {
  return LocalClock::SecondsBetween(lastSpinTime, LocalClock::Now()) >= spinInterval && playerMoney >= cost;
}

std::string DummyPlates::SpinRandom(const SpinPlateRequest& req, int& playerMoney) {
  if (!CanSpin(playerMoney)) return {};
  playerMoney -= cost;
  std::string text = PlateGenerators::Generate(req.plateType);
  if (text.empty()) {
    engine::Debug::Log("<color=cyan>Server Plates: </color>: generation failed.");
    playerMoney += cost;
    return {};
  }
  // Reached only with a plate in hand, so a failed generation neither overwrites the last result
  // nor restarts the half-second wait.
  lastSpinResult = text;
  lastSpinRegion = req.region;
  lastSpinType = req.plateType;
  lastSpinCarId = req.carID;
  lastSpinTime = LocalClock::Now();
  ++spinCount;
  return text;
}

std::tuple<int, std::string, std::string, std::string> DummyPlates::SelectPlate() const {
  return {lastSpinCarId, lastSpinResult, lastSpinType, lastSpinRegion};
}
