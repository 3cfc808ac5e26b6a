#pragma once

namespace engine::input {
class InputAction;
class InputActionAsset;
class InputActionMap;
}  // namespace engine::input

namespace GameInput {

/// The game's own action asset and the maps and actions that the rest of the game asks for.
class GameInputAssets {
 public:
  static constexpr const char* ResourcePath = "MoonlaneInput";
  static constexpr const char* UiMapName = "UI";
  static constexpr const char* GameplayMapName = "Gameplay";

  /// Loaded on first use; a missing resource logs one error and is not tried again.
  static engine::input::InputActionAsset* Asset();
  static engine::input::InputActionMap* UiMap();
  static engine::input::InputActionMap* GameplayMap();
  static engine::input::InputAction* NavigateAction();
  static engine::input::InputAction* NavigateWithStickAction();
};

}  // namespace GameInput
