/*
 * Applies `InputRebinding` to the driving actions asset under `CarKey`. The asset is requested by
 * its resource name on each call, and a null result makes the call do nothing.
 */
#include "input/Kinemo_RebindSaveLoad.h"

#include "engine/input/InputActionAsset.h"
#include "input/InputRebinding.h"
#include "input/VehicleInputManager.h"

namespace {
engine::input::InputActionAsset* DrivingActions() {
  return engine::input::InputActionAsset::Load(VehicleInputManager::ActionsResource);
}
}  // namespace

void Kinemo_RebindSaveLoad::Save() { GameInput::InputRebinding::Save(DrivingActions(), GameInput::InputRebinding::CarKey); }

void Kinemo_RebindSaveLoad::Load() { GameInput::InputRebinding::Load(DrivingActions(), GameInput::InputRebinding::CarKey); }
