/*
 * Answers for one navigable panel: which controls belong to it, which can take the focus now, and
 * where the focus goes next. Enabling a scope registers it with UiNavigationService, which then
 * asks it for a reveal target or a neighbour. FindNext gathers the shown controls with their
 * rectangles in one common space and leaves the choice to UiNavigator. The list returned by
 * CollectShown is a reused member, so it holds only until the next call.
 */
#include "input/UiNavigationScope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/CanvasAlphaProbe.h"
#include "input/InputModeService.h"
#include "input/UiButtonPresser.h"
#include "input/UiNavigationService.h"
#include "input/UiNavigator.h"
#include "ui/UiScroll.h"

using engine::Selectable;

namespace GameInput {

UiNavigationScope::UiNavigationScope() {
  shownElements.reserve(32);
  childBuffer.reserve(32);
  shownRects.reserve(32);
}

void UiNavigationScope::OnEnable() {
  if (takesInput) InputModeService::Push(InputMode::Menu, this);
  UiNavigationService::Register(this);
}

void UiNavigationScope::OnDisable() {
  // Runs whatever takesInput says now, as the flag may have changed since OnEnable.
  InputModeService::Pop(this);
  UiNavigationService::Unregister(this);
}

bool UiNavigationScope::Contains(const engine::GameObject* object) const {
  return object && (object->transform() == transform() || object->transform()->IsChildOf(transform()));
}

bool UiNavigationScope::IsElement(const Selectable* element) const {
  if (!element) return false;
  // An explicit list replaces the hierarchy test: a child left out of it is not an element, and a
  // listed object elsewhere is.
  if (elements.empty()) return Contains(element->gameObject());
  for (const auto& member : elements)
    if (member.get() == element) return true;
  return false;
}

void UiNavigationScope::CollectElements(std::vector<Selectable*>& into) const {
  into.clear();
  if (!elements.empty()) {
    for (const auto& member : elements)
      if (member) into.push_back(member.get());
    return;
  }
  for (Selectable* selectable : gameObject()->GetComponentsInChildren<Selectable>(true)) into.push_back(selectable);
}

void UiNavigationScope::Remember(engine::GameObject* object) {
  // Objects outside the hierarchy are ignored, so a stray selection does not overwrite the last
  // good one.
  if (Contains(object)) remembered = object;
}

bool UiNavigationScope::IsShown(const Selectable* element) {
  return element && element->gameObject()->activeInHierarchy() && element->IsInteractable() &&
         element->navigation().mode != engine::Navigation::Mode::None &&
         CanvasAlphaProbe::IsVisibleNow(element->transform());
}

const std::vector<Selectable*>& UiNavigationScope::CollectShown() {
  shownElements.clear();
  if (!elements.empty()) {
    for (const auto& member : elements)
      if (IsShown(member.get())) shownElements.push_back(member.get());
    return shownElements;
  }
  for (Selectable* selectable : gameObject()->GetComponentsInChildren<Selectable>()) childBuffer.push_back(selectable);
  for (Selectable* selectable : childBuffer)
    if (IsShown(selectable)) shownElements.push_back(selectable);
  // The loop above appends, so leftovers would be offered again on the next call.
  childBuffer.clear();
  return shownElements;
}

engine::GameObject* UiNavigationScope::FindRevealTarget() {
  if (!autoFocus) return nullptr;
  // The last focus wins while it is still shown and inside the scope, so a reopened panel returns
  // to it. Next comes firstSelected, then the first shown control.
  if (engine::GameObject* last = remembered.get()) {
    auto* selectable = last->GetComponent<Selectable>();
    if (selectable && IsShown(selectable) && Contains(last)) return last;
  }
  if (IsShown(firstSelected.get())) return firstSelected->gameObject();
  const auto& shown = CollectShown();
  return shown.empty() ? nullptr : shown.front()->gameObject();
}

engine::Transform* UiNavigationScope::LayoutSpace() const {
  auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
  // Controls under differently scaled or nested parents can only be compared in one shared space.
  return canvas ? canvas->rootCanvas()->transform() : transform();
}

Selectable* UiNavigationScope::FindNext(Selectable* from, engine::MoveDirection direction) {
  if (!from) return nullptr;
  const auto& shown = CollectShown();
  engine::Transform* space = LayoutSpace();
  shownRects.clear();
  // Filled in the order of shown, because UiNavigator uses one index for both lists.
  for (Selectable* element : shown) shownRects.push_back(UiNavigator::RectIn(space, element->rectTransform()));
  const engine::Rect fromRect = UiNavigator::RectIn(space, from->rectTransform());
  return UiNavigator::Resolve(this, from, fromRect, direction, shown, shownRects);
}

void UiNavigationScope::Cancel() {
  // A press that returns false falls through to the event, so a cancel is not lost on a target
  // that refuses it.
  if (cancelTarget && UiButtonPresser::Press(cancelTarget.get())) return;
  onCancel.Raise();
}

void UiNavigationScope::ScrollTo(engine::GameObject* object) {
  if (!object || !object->GetComponent<engine::RectTransform>() || !Contains(object)) return;
  auto* item = object->GetComponent<engine::RectTransform>();
  // Goes from the innermost scroll view outwards, so an outer view measures the item after the
  // inner ones have moved it. The scope's own object is still checked before the walk stops.
  for (engine::Transform* t = object->transform()->parent(); t; t = t->parent()) {
    if (auto* scroll = t->gameObject()->GetComponent<engine::ScrollRect>()) ScrollInto(scroll, item);
    if (t == transform()) break;
  }
}

void UiNavigationScope::ScrollInto(engine::ScrollRect* scroll, engine::RectTransform* item) {
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  engine::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
  // Objects of the scroll view that lie outside its content, such as a scrollbar, do not move when
  // it scrolls.
  if (!content || !view || !item || !item->transform()->IsChildOf(content->transform())) return;
  const engine::Rect viewRect = view->rect();
  const engine::Rect itemRect = UiNavigator::RectIn(view->transform(), item);
  const engine::Rect contentRect = UiNavigator::RectIn(view->transform(), content);
  const engine::Vector2 offset = UiScroll::ComputeOffset(scroll->horizontal, scroll->vertical, viewRect, itemRect, contentRect);
  // The length is squared, so shifts under 0.00001 units are skipped and any running scroll motion
  // is left alone.
  if (offset.x * offset.x + offset.y * offset.y < 1e-10f) return;
  // The offset is measured in the view's space but applied in that of the content's parent, so it
  // is converted through world space.
  engine::Vector3 moved = view->transform()->TransformVector({offset.x, offset.y, 0});
  if (engine::Transform* parent = content->transform()->parent()) moved = parent->InverseTransformVector(moved);
  // Leftover inertia would carry the content past the new position.
  scroll->StopMovement();
  content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{moved.x, moved.y});
}

}  // namespace GameInput
