#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace GameInput {

/// Simulated finger presses on a UI object, sent to the object's own handlers only.
class UiButtonPresser {
 public:
  /// Active in the hierarchy, and its selectable (if any) enabled and interactable.
  static bool CanPress(const engine::GameObject* target);
  /// Pointer down (pressed) or up (released).
  static bool SetPressed(engine::GameObject* target, bool pressed);
  /// Down, up and click: a whole tap.
  static bool Press(engine::GameObject* target);
  static bool Click(engine::GameObject* target);
  /// The screen point of the object's pivot; (0, 0) without a rectangle.
  static engine::Vector2 ScreenPointOf(const engine::GameObject* target);
};

}  // namespace GameInput
