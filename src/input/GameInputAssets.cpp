/*
 * Loads the game's input action asset on first request and serves its maps and actions from a
 * cache once they have been found. Requests chain downwards: an action asks for the UI map, which
 * asks for the asset. The cached pointers share one state that the engine's reset callback clears,
 * so the next request starts from a fresh load. Callers must be ready for null from any of the
 * getters.
 */
#include "input/GameInputAssets.h"

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/input/InputActionAsset.h"

namespace GameInput {
namespace {

struct AssetState {
  engine::input::InputActionAsset* asset = nullptr;
  // Tells a failed load from one not yet tried, since `asset` is null in both cases.
  bool loadFailed = false;
  engine::input::InputActionMap* uiMap = nullptr;
  engine::input::InputActionMap* gameplayMap = nullptr;
  engine::input::InputAction* navigateAction = nullptr;
  engine::input::InputAction* navigateWithStickAction = nullptr;
};

AssetState& State() {
  static AssetState state;
  return state;
}

// Maps and actions come out of the asset, so they are dropped together with it; clearing
// `loadFailed` also permits another load attempt.
const bool registered = engine::OnReset([] { State() = AssetState(); });

// A missing map or action is looked up again on the next request.
engine::input::InputActionMap* CachedMap(engine::input::InputActionMap*& cache, const char* name) {
  if (!cache)
    if (auto* asset = GameInputAssets::Asset()) cache = asset->FindActionMap(name);
  return cache;
}

engine::input::InputAction* CachedUiAction(engine::input::InputAction*& cache, const char* name) {
  if (!cache)
    if (auto* map = GameInputAssets::UiMap()) cache = map->FindAction(name);
  return cache;
}

}  // namespace

engine::input::InputActionAsset* GameInputAssets::Asset() {
  AssetState& s = State();
  if (s.asset || s.loadFailed) return s.asset;
  s.asset = engine::input::InputActionAsset::Load(ResourcePath);
  if (!s.asset) {
    s.loadFailed = true;
    engine::Debug::LogError("GameInput: no input action asset at Resources/MoonlaneInput.");
  }
  return s.asset;
}

engine::input::InputActionMap* GameInputAssets::UiMap() { return CachedMap(State().uiMap, UiMapName); }

engine::input::InputActionMap* GameInputAssets::GameplayMap() {
  return CachedMap(State().gameplayMap, GameplayMapName);
}

engine::input::InputAction* GameInputAssets::NavigateAction() {
  return CachedUiAction(State().navigateAction, "Navigate");
}

engine::input::InputAction* GameInputAssets::NavigateWithStickAction() {
  return CachedUiAction(State().navigateWithStickAction, "NavigateWithStick");
}

}  // namespace GameInput
