/*
 * Hooks the game's setup into the creation and disabling of vehicle registries. Install subscribes
 * both handlers; the first clears unused setting flags, starts the input manager and loads saved
 * bindings, and the second saves them. Loading and saving both depend on the
 * autoSaveLoadInputRebind setting.
 */
#include "input/VehicleRegistrySetup.h"

#include "engine/core/Debug.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/Kinemo_RebindSaveLoad.h"
#include "input/VehicleInputManager.h"
#include "vehicle/Kinemo_Settings.h"

void VehicleRegistrySetup::Install() {
  using engine::vehicle::VehicleRegistry;
  // Removing first keeps a repeated Install from subscribing a handler twice.
  VehicleRegistry::OnRegistryCreated.Remove(&OnRegistryCreated);
  VehicleRegistry::OnRegistryCreated.Add(&OnRegistryCreated);
  VehicleRegistry::OnRegistryDisabled.Remove(&OnRegistryDisabled);
  VehicleRegistry::OnRegistryDisabled.Add(&OnRegistryDisabled);
}

void VehicleRegistrySetup::OnRegistryCreated(engine::vehicle::VehicleRegistry*) {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  const std::pair<bool*, const char*> unused[] = {
      {&settings->useTelemetry, "There is no telemetry in this project."},
      {&settings->overrideFixedTimeStep, "We don't override timestep via this script in this project."},
      {&settings->overrideFPS, "We don't override FPS via this script in this project."},
      {&settings->overrideAutoSyncTransforms, "We don't override AutoSyncTransforms via this script in this project."}};
  // Clearing the flag also keeps the same error from being logged again for the next registry.
  for (const auto& [flag, message] : unused) {
    if (!*flag) continue;
    engine::Debug::LogError(message);
    *flag = false;
  }
  VehicleInputManager::Instance();
  if (settings->autoSaveLoadInputRebind) Kinemo_RebindSaveLoad::Load();
}

void VehicleRegistrySetup::OnRegistryDisabled(engine::vehicle::VehicleRegistry*) {
  if (Kinemo_Settings::Instance()->autoSaveLoadInputRebind) Kinemo_RebindSaveLoad::Save();
}
