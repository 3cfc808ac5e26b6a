#pragma once

#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Navigation.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
class Transform;
}  // namespace engine

namespace GameInput {

class UiNavigationScope;

/// Where a navigation press goes: explicit links first, then the spatial search.
class UiNavigator {
 public:
  static constexpr int MaxHops = 8;

  static engine::Selectable* Resolve(const UiNavigationScope* scope, engine::Selectable* from, const engine::Rect& fromRect,
                                     engine::MoveDirection direction, std::span<engine::Selectable* const> candidates,
                                     std::span<const engine::Rect> candidateRects);
  /// Sends the move to `from` with the target as its only neighbour, so the engine's own move handling selects it.
  static void Move(engine::AxisEventData& event, engine::Selectable* from, engine::Selectable* target,
                   engine::MoveDirection direction);
  /// The element's rectangle in the reference's local space.
  static engine::Rect RectIn(const engine::Transform* reference, const engine::RectTransform* element);
  /// A press that changes the element's value rather than the focus.
  static bool AdjustsValue(const engine::Selectable* element, engine::MoveDirection direction);
  /// Items of an open drop-down list (the headless UI has none).
  static bool IsDropdownItem(const engine::GameObject* object);
  static engine::Vector2 Axis(engine::MoveDirection direction);
  static engine::Selectable* Link(const engine::Navigation& navigation, engine::MoveDirection direction);
  static int IndexOf(std::span<engine::Selectable* const> candidates, const engine::Selectable* element);
  static bool AllowsSearch(engine::Navigation::Mode mode, engine::MoveDirection direction);
};

}  // namespace GameInput
