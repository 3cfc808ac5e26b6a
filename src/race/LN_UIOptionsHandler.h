#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/AsyncTask.h"

namespace engine {
class GameObject;
namespace input {
class InputAction;
struct CallbackContext;
}  // namespace input
}  // namespace engine

/// The pause menu: follows the race's pause, slows a single-player race while it is up, and
/// offers resume, restart, respawn, options, camera and the way back to the menu.
class LN_UIOptionsHandler : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> pausedMenu, pausedButtons, optionsMenu, restartButton, respawnButton;
  engine::input::InputAction* pauseAction = nullptr;

  void ResumeGame();
  void RestartGame();
  void Respawn();
  /// Pays 70 % of the run first (not in free roam); a second press while paying does nothing.
  engine::AsyncTask<void> MainMenu();
  void OptionsMenu(bool open);
  void ChangeCamera();
  void OnPaused();
  void OnResumed();
  void OnPauseAction(const engine::input::CallbackContext& context);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool leaving_ = false;
};
