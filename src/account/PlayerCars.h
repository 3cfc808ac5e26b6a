#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/core/Prefab.h"

/// The car catalogue (resource "PlayerCars"): every car of the game in a fixed order, and the
/// resource folders of the single-player and networked car templates. A car's id everywhere is
/// its index in `cars`. Read-only at run time.
class PlayerCars {
 public:
  /// One catalogue row.
  struct Cars {
    /// Template name in both folders; also the prefix of the car's owned key in the local store.
    std::string playerCar;
    /// Usable without buying.
    bool unlocked = false;
    int price = 25000;
    /// Name the car's tuning record is saved under on the device; empty for none.
    std::string saveName;

    template <class V>
    void Fields(V& v) {
      v("playerCar", playerCar);
      v("unlocked", unlocked);
      v("price", price);
      v("saveName", saveName);
    }
  };

  std::string vehicleFolder;
  std::string vehicleFolderNetplay;
  std::vector<Cars> cars;

  template <class V>
  void Fields(V& v) {
    v("vehicleFolder", vehicleFolder);
    v("vehicleFolderNetplay", vehicleFolderNetplay);
    v("cars", cars);
  }

  /// The catalogue, loaded from resources on first use and kept; null (and an error logged)
  /// when it cannot be loaded, in which case the next call tries again.
  static std::shared_ptr<const PlayerCars> Instance();

  /// Number of rows.
  int Count() const { return static_cast<int>(cars.size()); }
  /// The row of a car id; null for an id outside the catalogue.
  const Cars* Row(int index) const;
  /// The first index whose `playerCar` equals the name exactly; -1 when none.
  int IndexOf(std::string_view playerCar) const;

  /// "<vehicleFolderNetplay>/<playerCar>"; nothing for a bad index.
  std::optional<std::string> GetCarPathNetplay(int index) const;
  /// The car's template from the networked or the single-player folder; null for a bad index
  /// or a missing template.
  engine::PrefabRef LoadCar(int index, bool netplay) const;
  /// The same, loaded asynchronously: completes in a later frame, on the main thread. Yields
  /// null for a bad index or a missing template; ends cancelled when the token is.
  engine::AsyncTask<engine::PrefabRef> LoadCarAsync(int index, bool netplay, engine::CancellationToken token) const;

  /// folder and name joined as a resource path.
  static std::string JoinPath(std::string_view folder, std::string_view name);

 private:
  std::optional<std::string> GetCarPath(int index, bool netplay) const;
};
