#pragma once

#include "engine/ui/AxisEventData.h"
#include "input/InputMode.h"

namespace engine {
class EventSystem;
class GameObject;
class Selectable;
namespace input {
class InputAction;
}
}  // namespace engine

namespace GameInput {

class UiNavigationScope;

/// Gamepad and key navigation of the menus: polls the "UI" map's navigation with a hold-to-repeat
/// rhythm, moves the focus through the active scope, and hides it when the player goes idle or
/// touches the screen. Driven by the input runner's two passes.
class UiNavigationService {
 public:
  static constexpr float IdleSeconds = 5.0f;
  static constexpr float PressThreshold = 0.5f;
  static constexpr float RepeatDelay = 0.5f;
  static constexpr float RepeatRate = 0.1f;

  static void Register(UiNavigationScope* scope);
  static void Unregister(UiNavigationScope* scope);
  /// The last registered scope still alive.
  static UiNavigationScope* Active();
  /// First pass of the frame.
  static void Tick();
  /// Late pass of the frame.
  static void LateTick();
  static void Subscribe();
  static engine::input::InputAction* NavigationAction(InputMode mode);
  static engine::MoveDirection ToDirection(float x, float y);
  static void Step(engine::MoveDirection direction);
  static bool SelectIn(UiNavigationScope* scope);
  static void Select(UiNavigationScope* scope, engine::GameObject* object);
  static void Reveal();
  static void BeginReveal();
  static void Hide();
  /// The focus is revealed.
  static bool Shown();

  static void OnSubmit();
  static void OnSubmitReleased();
  static void OnCancel();
  /// A pointer click or wheel: hides the focus.
  static void OnPointer(bool counts);

 private:
  static void PollNavigation();
  static void Move(engine::EventSystem* events, engine::Selectable* from, engine::Selectable* target,
                   engine::MoveDirection direction);
  static void ReleaseTouch(bool click);
  static bool IsTyping(const engine::GameObject* object);
  static void PrepareForSelection(engine::GameObject* object);
};

}  // namespace GameInput
