/*
 * Draws a random plate on each enable and passes it to the registered mounts, whichever of the two
 * comes first.
 */
#include "traffic/TrafficLicensePlate.h"

#include <algorithm>

#include "account/PlateHelper.h"
#include "traffic/TrafficPlateDetail.h"

void TrafficLicensePlate::OnEnable() {
  holder = RandomHolder();
  hasPlate_ = true;
  Apply();
}

PlateHolder TrafficLicensePlate::RandomHolder() const {
  PlateHolder plate = PlateHelper::GetRandomLicensePlateByRegion(PlateHelper::GetRegionCode(), "77", Powertrain::Petrol);
  // A square plate uses another type code: the first "rus" in it becomes "rusj", and a code
  // without it stays unchanged.
  if (squarePlate)
    if (auto at = plate.c.find("rus"); at != std::string::npos) plate.c.replace(at, 3, "rusj");
  return plate;
}

void TrafficLicensePlate::Add(TrafficPlateDetail* detail) {
  if (!detail) return;
  _details.emplace_back(detail);
  // A mount that registers before the first plate shows nothing until one exists.
  if (hasPlate_) ApplyToDetail(detail);
}

void TrafficLicensePlate::Remove(TrafficPlateDetail* detail) {
  // Also clears out mounts that no longer exist.
  std::erase_if(_details, [detail](const engine::Ref<TrafficPlateDetail>& d) { return !d || d.get() == detail; });
}

void TrafficLicensePlate::Apply() {
  // Going by index stays valid even if a mount registers during the loop.
  for (size_t i = 0; i < _details.size(); ++i) ApplyToDetail(_details[i].get());
}

void TrafficLicensePlate::ApplyToDetail(TrafficPlateDetail* detail) {
  if (detail) detail->Change(holder);
}
