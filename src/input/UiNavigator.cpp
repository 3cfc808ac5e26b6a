/*
 * Works out where a directional press leads and delivers it to the focused control. Resolve tries
 * explicit links first, then searches the candidates' rectangles through UiSpatialLayout. Move
 * sends the engine's move event with the chosen target as the sole link, swapping the control's
 * navigation for the length of that call. AdjustsValue tells the caller when a control keeps the
 * press for its own value, in which case no target is looked up.
 */
#include "input/UiNavigator.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "input/IUiValueControl.h"
#include "input/UiNavigationScope.h"
#include "ui/UiSpatialLayout.h"

using engine::MoveDirection;
using engine::Navigation;
using engine::Rect;
using engine::Selectable;
using engine::Vector2;

namespace GameInput {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

bool AlongAxis(const engine::AxisSelectable& control, MoveDirection direction) {
  const bool sideways = direction == MoveDirection::Left || direction == MoveDirection::Right;
  const bool upright = direction == MoveDirection::Up || direction == MoveDirection::Down;
  using D = engine::AxisSelectable::Direction;
  const bool horizontal = control.direction() == D::LeftToRight || control.direction() == D::RightToLeft;
  // A horizontal slider keeps Left and Right for its value, while Up and Down still move the focus
  // off it.
  return horizontal ? sideways : upright;
}

}  // namespace

Vector2 UiNavigator::Axis(MoveDirection direction) { return engine::AxisEventData::AxisOf(direction); }

Selectable* UiNavigator::Link(const Navigation& navigation, MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return navigation.selectOnLeft.get();
    case MoveDirection::Right: return navigation.selectOnRight.get();
    case MoveDirection::Up: return navigation.selectOnUp.get();
    case MoveDirection::Down: return navigation.selectOnDown.get();
    default: return nullptr;
  }
}

int UiNavigator::IndexOf(std::span<Selectable* const> candidates, const Selectable* element) {
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i] == element) return static_cast<int>(i);
  return -1;
}

bool UiNavigator::AllowsSearch(Navigation::Mode mode, MoveDirection direction) {
  const bool sideways = direction == MoveDirection::Left || direction == MoveDirection::Right;
  switch (mode) {
    case Navigation::Mode::None: return false;
    case Navigation::Mode::Horizontal: return sideways;
    case Navigation::Mode::Vertical: return direction == MoveDirection::Up || direction == MoveDirection::Down;
    // Explicit mode ends up here too, so a control whose links lead nowhere can still use the
    // spatial search.
    default: return true;
  }
}

bool UiNavigator::IsDropdownItem(const engine::GameObject*) { return false; }

bool UiNavigator::AdjustsValue(const Selectable* element, MoveDirection direction) {
  if (!element) return false;
  // The first IUiValueControl found decides, even when it declines the press; the axis test is
  // only for controls without one.
  for (auto* behaviour : element->gameObject()->GetComponents<engine::MonoBehaviour>())
    if (auto* control = dynamic_cast<const IUiValueControl*>(behaviour)) return control->TakesPress(direction);
  if (auto* axis = dynamic_cast<const engine::AxisSelectable*>(element)) return AlongAxis(*axis, direction);
  return false;
}

Rect UiNavigator::RectIn(const engine::Transform* reference, const engine::RectTransform* element) {
  std::array<engine::Vector3, 4> corners;
  element->GetWorldCorners(corners);
  // Two opposite corners are enough. Minimum and maximum are taken after the conversion because a
  // mirrored scale can swap them: x values of 30 and 10 give xMin 10 and width 20.
  const engine::Vector3 a = reference->InverseTransformPoint(corners[0]);
  const engine::Vector3 b = reference->InverseTransformPoint(corners[2]);
  const float xMin = std::min(a.x, b.x), yMin = std::min(a.y, b.y);
  return {xMin, yMin, std::max(a.x, b.x) - xMin, std::max(a.y, b.y) - yMin};
}

// The two spans must match index for index, as a position found in one is used in the other. Null
// means that the focus has nowhere to go.
Selectable* UiNavigator::Resolve(const UiNavigationScope* scope, Selectable* from, const Rect& fromRect,
                                 MoveDirection direction, std::span<Selectable* const> candidates,
                                 std::span<const Rect> candidateRects) {
  if (!scope || !from || direction == MoveDirection::None) return nullptr;
  const Vector2 axis = Axis(direction);
  if (from->navigation().mode == Navigation::Mode::Explicit) {
    Selectable* link = Link(from->navigation(), direction);
    // Passes through scope members that are not among the candidates: if A links right to a hidden
    // B and B links right to C, C is tried next. MaxHops ends links that form a loop.
    for (int hop = 0; hop < MaxHops && link && scope->IsElement(link); ++hop) {
      const int index = IndexOf(candidates, link);
      if (index >= 0) {
        // A link that points behind the move is left to the spatial search.
        if (Dot(axis, candidateRects[static_cast<size_t>(index)].center() - fromRect.center()) > 0) return link;
        break;
      }
      // A hidden control without explicit links offers no onward route, so the spatial search
      // takes over.
      if (link->navigation().mode != Navigation::Mode::Explicit) break;
      link = Link(link->navigation(), direction);
    }
  }
  if (!AllowsSearch(from->navigation().mode, direction) || IsDropdownItem(from->gameObject())) return nullptr;
  const int found = UiSpatialLayout::Find(candidateRects, fromRect, axis, IndexOf(candidates, from));
  return found == UiSpatialLayout::None ? nullptr : candidates[static_cast<size_t>(found)];
}

void UiNavigator::Move(engine::AxisEventData& event, Selectable* from, Selectable* target, MoveDirection direction) {
  if (!from) return;
  // The caller reuses one event object, so whatever the previous move left on it is cleared first.
  event.Reset();
  event.moveDir = direction;
  event.moveVector = Axis(direction);
  // Handlers may destroy the control during the event; this reference then reads as empty and the
  // restore is skipped.
  engine::Ref<Selectable> keep(from);
  const Navigation saved = from->navigation();
  Navigation only;
  only.mode = Navigation::Mode::Explicit;
  only.wrapAround = false;
  // The other three links stay empty, so the engine can reach no other neighbour. A null target
  // empties all four: the focus stays, but the control still receives the move.
  switch (direction) {
    case MoveDirection::Left: only.selectOnLeft = target; break;
    case MoveDirection::Right: only.selectOnRight = target; break;
    case MoveDirection::Up: only.selectOnUp = target; break;
    case MoveDirection::Down: only.selectOnDown = target; break;
    default: break;
  }
  from->SetNavigation(only);
  engine::ExecuteEvents::Execute<engine::IMoveHandler>(from->gameObject(), [&](auto& h) { h.OnMove(event); });
  // Without this the control would keep the one-way navigation, and later calls to Resolve would
  // read the wrong mode and links.
  if (keep) keep->SetNavigation(saved);
}

}  // namespace GameInput
