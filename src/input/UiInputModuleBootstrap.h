#pragma once

namespace engine {
struct Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace engine::input {
class InputActionMap;
struct CallbackContext;
}  // namespace engine::input

namespace GameInput {

/// Load-time wiring: saved rebinding, device reporting, the runner, and the game's actions for
/// every scene's UI input modules (whose own move handling UI navigation replaces).
class UiInputModuleBootstrap {
 public:
  /// Before the first scene.
  static void Install();
  /// After the first scene.
  static void ApplyToFirstScene();
  static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  static void Apply();
  static void SubscribeDeviceReporting();

 private:
  static void Subscribe(engine::input::InputActionMap* map);
  static void OnActionTriggered(const engine::input::CallbackContext& context);
};

}  // namespace GameInput
