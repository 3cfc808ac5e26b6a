/*
 * Supplies the rim side of WheelIndexTuner: the size of the disks table, the JSON form and the
 * mounting.
 */
#include "tuning/WheelsITuner.h"

#include "engine/data/JsonUtility.h"
#include "tuning/HolderJson.h"
#include "tuning/WheelsTuner.h"
#include "tuning/WheelsTunings.h"

void WheelsITuner::Apply(int diskIndex) {
  Hold(diskIndex);
  Apply();
}

int WheelsITuner::Count() const {
  auto table = WheelsTunings::Instance();
  // Without a table the count is 0, so the base Apply logs any index as out of bounds and falls
  // back to 0.
  return table ? static_cast<int>(table->disks.size()) : 0;
}

void WheelsITuner::Mount(WheelsTuner& wheels, int index) {
  wheels.diskIndex = index;
  wheels.ApplyDiskTire();
}

std::string WheelsITuner::ToJson(int index) const { return engine::JsonUtility::ToJson(WheelHolder{index}); }

std::optional<int> WheelsITuner::FromJson(std::string_view json) const {
  auto parsed = ParseHolder<WheelHolder>(json, Name());
  return parsed ? std::optional<int>(parsed->d) : std::nullopt;
}
