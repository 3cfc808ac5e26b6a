/*
 * Supplies the tyre-specific parts of an index tuner: table size, mounting and JSON.
 */
#include "tuning/TireTuner.h"

#include "engine/data/JsonUtility.h"
#include "tuning/HolderJson.h"
#include "tuning/WheelsTuner.h"
#include "tuning/WheelsTunings.h"

void TireTuner::Apply(int tireIndex) {
  Hold(tireIndex);
  Apply();
}

// Without a table the count is 0.
int TireTuner::Count() const {
  auto table = WheelsTunings::Instance();
  return table ? static_cast<int>(table->tires.size()) : 0;
}

void TireTuner::Mount(WheelsTuner& wheels, int index) {
  // Set first, so ApplyDiskTire runs with the new index.
  wheels.tyreIndex = index;
  wheels.ApplyDiskTire();
}

std::string TireTuner::ToJson(int index) const { return engine::JsonUtility::ToJson(TireHolder{index}); }

// Text that ParseHolder does not accept gives nullopt, not a default index.
std::optional<int> TireTuner::FromJson(std::string_view json) const {
  auto parsed = ParseHolder<TireHolder>(json, Name());
  return parsed ? std::optional<int>(parsed->t) : std::nullopt;
}
