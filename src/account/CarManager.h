#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/PlayerCarInfo.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

/// The owned-car table: per car id, whether the player owns the car. A cache of the local store,
/// rebuilt from it and changed by buying. Kept across scene loads; created on first use.
class CarManager : public engine::MonoBehaviour {
 public:
  /// The one instance; created on a new kept object "CarManager" when there is none.
  static CarManager* Instance();

  /// The table, by car id.
  const std::map<int, PlayerCarInfo>& Cars() const { return cars_; }
  /// Raised after the table is rebuilt or an entry changes.
  engine::Event<> OnCarsUpdated;

  /// Rebuilds the table from the local store: one owned entry per owned car, no tuning text.
  void SyncCars();
  /// Replaces the table with the given entries by their carID; a later duplicate wins.
  void SyncCars(const std::vector<PlayerCarInfo>& serverCars);

  /// True when the table has an owned entry for the id.
  bool IsOwned(int carID) const;
  /// IsOwned of the first catalogue row with this template name; false when none.
  bool IsOwned(std::string_view name) const;
  /// The first catalogue index with this template name; -1 when none.
  int GetCarId(std::string_view name) const;
  /// Marks the car owned in the local store and rebuilds the table; yields true at once. Takes
  /// no money: the caller checks the balance and pays. An id outside the catalogue is logged,
  /// changes nothing and yields false.
  engine::AsyncTask<bool> BuyCar(int carID);

  /// The entry's tuning text; nothing when the car has no entry.
  std::optional<std::string> GetTuningJson(int carID) const;
  std::optional<std::string> GetTuningJson(std::string_view carName) const;
  /// The ids of the owned entries, in table order.
  std::vector<int> GetOwnedCarIndices() const;

  /// Puts one UpdateTuningCommand for the car on the action queue and yields its outcome
  /// (false when the command fails, is refused or the queue is cancelled).
  engine::AsyncTask<bool> UpdateTuning(int carID, std::string tuningJson);

  /// Sets an existing entry's owned flag and tuning text and raises OnCarsUpdated; nothing for
  /// an id without an entry.
  void UpdateCarInfo(int carID, bool isOwned, std::string tuningJSON);
  /// A copy of the entry; nothing when the car has none.
  std::optional<PlayerCarInfo> GetCarInfo(int carID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<int, PlayerCarInfo> cars_;
};
