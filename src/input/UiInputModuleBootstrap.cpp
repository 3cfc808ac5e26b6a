/*
 * Points the UI input modules it finds at the game's action asset and passes triggered actions to
 * the device tracker. Install prepares the saved bindings, the subscriptions and the runner; Apply
 * does the per-module work and runs again after a scene load, since a new scene can bring its own
 * modules.
 */
#include "input/UiInputModuleBootstrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "input/GameInputAssets.h"
#include "input/GameInputRunner.h"
#include "input/InputDeviceTracker.h"
#include "input/InputRebinding.h"

namespace GameInput {

void UiInputModuleBootstrap::Install() {
  // Removed first so that a repeated Install does not run the handler twice per load.
  engine::SceneManager::sceneLoaded.Remove(&OnSceneLoaded);
  engine::SceneManager::sceneLoaded.Add(&OnSceneLoaded);
  InputRebinding::Load(GameInputAssets::Asset(), InputRebinding::GameKey);
  SubscribeDeviceReporting();
  GameInputRunner::Ensure();
}

void UiInputModuleBootstrap::ApplyToFirstScene() { Apply(); }

void UiInputModuleBootstrap::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) { Apply(); }

void UiInputModuleBootstrap::Apply() {
  engine::input::InputActionAsset* asset = GameInputAssets::Asset();
  if (!asset) return;
  for (auto* module : engine::FindObjectsOfType<engine::input::InputSystemUIInputModule>(true)) {
    if (module->actionsAsset() != asset) module->SetActionsAsset(asset);
    // Cleared even when the asset already matched; otherwise the module would move the focus
    // alongside UiNavigationService.
    if (module->move) module->move = nullptr;
  }
}

void UiInputModuleBootstrap::SubscribeDeviceReporting() {
  Subscribe(GameInputAssets::UiMap());
  Subscribe(GameInputAssets::GameplayMap());
}

void UiInputModuleBootstrap::Subscribe(engine::input::InputActionMap* map) {
  if (!map) return;
  map->actionTriggered.Remove(&OnActionTriggered);
  map->actionTriggered.Add(&OnActionTriggered);
}

void UiInputModuleBootstrap::OnActionTriggered(const engine::input::CallbackContext& context) {
  InputDeviceTracker::Report(context);
}

}  // namespace GameInput
