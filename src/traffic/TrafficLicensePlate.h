#pragma once

#include <vector>

#include "account/PlateHolder.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class TrafficPlateDetail;

/// Gives a traffic car a fresh random plate of the player's region each time it is enabled
/// (every re-use from the pool) and shows it on the car's plate mounts.
class TrafficLicensePlate : public engine::MonoBehaviour {
 public:
  bool squarePlate = false;
  PlateHolder holder;

  void OnEnable() override;
  PlateHolder RandomHolder() const;
  void Add(TrafficPlateDetail* detail);
  void Remove(TrafficPlateDetail* detail);
  void Apply();
  void ApplyToDetail(TrafficPlateDetail* detail);

 private:
  std::vector<engine::Ref<TrafficPlateDetail>> _details;
  bool hasPlate_ = false;
};
