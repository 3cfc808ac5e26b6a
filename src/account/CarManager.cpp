/*
 * Answers ownership and tuning questions from a map held in memory, keyed by car id. Both SyncCars
 * overloads replace that map, UpdateCarInfo edits one entry, and each raises OnCarsUpdated after
 * its change. A purchase goes to the local store first and reaches the map through a rebuild,
 * while a tuning update goes to the action queue and leaves the map alone.
 */
#include "account/CarManager.h"

#include "account/OldApi.h"
#include "account/PlayerCars.h"
#include "backend/ActionQueueManager.h"
#include "backend/UpdateTuningCommand.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/LogCategory.h"

namespace {

constexpr engine::LogCategory kLog{"CarManager"};

}  // namespace

CarManager* CarManager::Instance() { return engine::KeptSlot<CarManager>::Instance("CarManager"); }

void CarManager::Awake() { engine::KeptSlot<CarManager>::Claim(this); }

void CarManager::OnDestroy() { engine::KeptSlot<CarManager>::Release(this); }

void CarManager::SyncCars() {
  cars_.clear();
  // Without a catalogue the table stays empty, and listeners are still told. Tuning text held
  // before is dropped in either case, also when BuyCar calls this.
  if (auto catalogue = PlayerCars::Instance()) {
    for (int index : OldApi::UnlockedVehicles()) {
      cars_[index] = PlayerCarInfo{index, catalogue->Row(index)->playerCar, true, {}};
    }
  }
  OnCarsUpdated.Raise();
}

void CarManager::SyncCars(const std::vector<PlayerCarInfo>& serverCars) {
  cars_.clear();
  for (const auto& car : serverCars) cars_[car.carID] = car;
  OnCarsUpdated.Raise();
}

bool CarManager::IsOwned(int carID) const {
  auto it = cars_.find(carID);
  return it != cars_.end() && it->second.isOwned;
}

// An unknown name becomes id -1, which normally has no entry, so the answer is false.
bool CarManager::IsOwned(std::string_view name) const { return IsOwned(GetCarId(name)); }

int CarManager::GetCarId(std::string_view name) const {
  auto catalogue = PlayerCars::Instance();
  return catalogue ? catalogue->IndexOf(name) : -1;
}

engine::AsyncTask<bool> CarManager::BuyCar(int carID) {
  auto catalogue = PlayerCars::Instance();
  if (!catalogue || !catalogue->Row(carID)) {
    kLog.Error("Cannot buy car " + std::to_string(carID) + ", which is not in the catalogue.");
    co_return false;
  }
  // The store has to change first, because SyncCars rebuilds from it; the other way round, the new
  // car would be missing until the next sync.
  OldApi::UnlockVehice(carID);
  SyncCars();
  co_return true;
}

std::optional<std::string> CarManager::GetTuningJson(int carID) const {
  auto it = cars_.find(carID);
  if (it == cars_.end()) return std::nullopt;
  return it->second.tuningJSON;
}

std::optional<std::string> CarManager::GetTuningJson(std::string_view carName) const {
  return GetTuningJson(GetCarId(carName));
}

std::vector<int> CarManager::GetOwnedCarIndices() const {
  std::vector<int> owned;
  for (const auto& [id, car] : cars_) {
    if (car.isOwned) owned.push_back(id);
  }
  return owned;
}

void CarManager::UpdateCarInfo(int carID, bool isOwned, std::string tuningJSON) {
  auto it = cars_.find(carID);
  if (it == cars_.end()) return;
  it->second.isOwned = isOwned;
  it->second.tuningJSON = std::move(tuningJSON);
  OnCarsUpdated.Raise();
}

std::optional<PlayerCarInfo> CarManager::GetCarInfo(int carID) const {
  auto it = cars_.find(carID);
  if (it == cars_.end()) return std::nullopt;
  return it->second;
}

engine::AsyncTask<bool> CarManager::UpdateTuning(int carID, std::string tuningJson) {
  // Shared, so the command and its completion stay alive for the wait below, whatever the queue
  // does with its own copy.
  auto command = std::make_shared<UpdateTuningCommand>(carID, std::move(tuningJson));
  ActionQueueManager::Instance()->Enqueue({command});
  co_return co_await command->Completion().Task();
}
