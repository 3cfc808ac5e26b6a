#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "input/UiInputModuleBootstrap.h"
#include "scenarios/Harness.h"

namespace test {

/// A gamepad on the menus, as the player taps it: each press is held two frames, then rests two.
/// Call `Wire` once the screens are built, so every input module reads the game's actions.
class PadPresses {
 public:
  explicit PadPresses(Harness& harness)
      : harness_(harness), pad_(engine::input::InputSystem::AddDevice<engine::input::Gamepad>()) {
    GameInput::UiInputModuleBootstrap::Install();
  }

  /// The scene's event system with its input module, made when the scene has none.
  static void EnsureEventSystem() {
    if (engine::EventSystem::current()) return;
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::input::InputSystemUIInputModule>();
  }
  static void Wire() { GameInput::UiInputModuleBootstrap::Apply(); }

  void Right() { Tap("dpad", engine::Vector2{1, 0}); }
  void Left() { Tap("dpad", engine::Vector2{-1, 0}); }
  void Up() { Tap("dpad", engine::Vector2{0, 1}); }
  void Down() { Tap("dpad", engine::Vector2{0, -1}); }
  void Submit() { Tap("buttonSouth", 1.0f, 0.0f); }
  void Cancel() { Tap("buttonEast", 1.0f, 0.0f); }

  static engine::GameObject* Focused() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
  }
  static std::string FocusedName() {
    engine::GameObject* focused = Focused();
    return focused ? focused->name() : std::string("(none)");
  }

 private:
  template <class V>
  void Tap(const char* control, V down, V up = V{}) {
    pad_->SetControl(control, down);
    harness_.StepFrames(2);
    pad_->SetControl(control, up);
    harness_.StepFrames(2);
  }

  Harness& harness_;
  engine::input::Gamepad* pad_;
};

}  // namespace test
