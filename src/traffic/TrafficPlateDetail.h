#pragma once

#include <string>
#include <vector>

#include "account/PlateHolder.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlateVariant;
class TrafficLicensePlate;

/// A plate mount of a traffic car: one mount point per plate type, the mounted plate model
/// kept while the type stays the same.
class TrafficPlateDetail : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> spawns;
  engine::Ref<PlateVariant> variant;
  std::string wasType;

  /// The plate component among the parents, cached once found.
  TrafficLicensePlate* Tuner();
  void Change(const PlateHolder& holder);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<TrafficLicensePlate> _tuner;
};
