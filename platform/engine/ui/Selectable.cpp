/*
 * Keeps a shared list of enabled selectables and searches it for the neighbour in a direction. A
 * move event goes through OnMove to one of the four direction finders, which use an explicit link
 * or the search, and then to Navigate, which hands the selection to the event system. Pointer and
 * selection events set three flags, from which currentSelectionState derives the visible state on
 * demand.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Holds plain pointers: OnEnable adds one and OnDisable must remove it, or a search would reach a
// dead object.
std::vector<Selectable*>& registry() {
  static std::vector<Selectable*> list;
  return list;
}

const bool registered = OnReset([] { registry().clear(); });

// The point where a ray from the centre along `dir` meets the rectangle's edge. Dividing by the
// larger component stretches the direction to the border: on a 100 x 40 rectangle, (0.5, 1) ends
// 25 right of and 20 above the centre. A zero direction returns the centre, which avoids dividing
// by zero.
Vector3 PointOnRectEdge(const Rect& rect, Vector2 dir) {
  if (dir == Vector2::zero()) return rect.center().ToVector3();
  dir = dir / std::max(std::abs(dir.x), std::abs(dir.y));
  Vector2 p = rect.center() + Vector2::Scale(rect.size(), dir * 0.5f);
  return p.ToVector3();
}

}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return registry(); }

void Selectable::Awake() { RectTransform::Ensure(gameObject()); }

void Selectable::OnEnable() { registry().push_back(this); }

void Selectable::OnDisable() {
  auto& list = registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Cleared here so that a later enable does not start out pressed or highlighted.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
}

void Selectable::SetInteractable(bool value) {
  // Stored before deselecting, so handlers run by the selection change already see the new flag.
  interactable_ = value;
  if (!value && hasSelection_) {
    // A disabled element gives up the selection, as the engine does.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

RectTransform* Selectable::rectTransform() const { return RectTransform::Ensure(gameObject()); }

// The order of the tests is the priority: an element that is hovered, selected and held reads
// Pressed, and one that is not interactable reads Disabled whatever its flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // A request made while the event system is already changing the selection is dropped, not
  // queued.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

Selectable* Selectable::FindSelectable(Vector3 dir) const {
  dir = dir.normalized();
  // The rectangle is in local space, so the world direction is turned back by the object's
  // rotation before the edge point is looked up.
  Vector3 localDir = Quaternion::Inverse(transform()->rotation()) * dir;
  RectTransform* rt = rectTransform();
  std::array<Vector3, 4> unused;
  rt->GetWorldCorners(unused);  // brings the transform chain up to date
  // Distances start at the edge facing the direction, not at the centre, so a wide element does
  // not misjudge its near neighbours.
  Vector3 pos = transform()->TransformPoint(PointOnRectEdge(rt->rect(), Vector2(localDir)));
  float maxScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* sel : registry()) {
    if (sel == this || !sel->IsInteractable() || sel->navigation_.mode == Navigation::Mode::None) continue;
    RectTransform* srt = sel->rectTransform();
    srt->GetWorldCorners(unused);
    Vector3 center = sel->transform()->TransformPoint(srt->rect().center().ToVector3());
    Vector3 to = center - pos;
    float dot = Vector3::Dot(dir, to);
    // Skips what lies behind or exactly sideways. A centre that coincides with the start also
    // gives 0 here, so the division below never has a zero divisor.
    if (dot <= 0) continue;
    // Favour elements straight ahead and near: the projection over the squared distance.
    float score = dot / to.sqrMagnitude();
    // A centre 100 straight ahead scores 0.01, one 100 ahead and 100 aside 0.005. On a tie the
    // element enabled first stays.
    if (score > maxScore) {
      maxScore = score;
      best = sel;
    }
  }
  return best;
}

// An explicit link is returned as it is, even when empty, with no search as a fallback. Otherwise
// left is the element's own left, turned with its rotation, and the Vertical and None modes give
// null. The other three finders follow the same pattern, with up and down answering to Vertical
// instead of Horizontal.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
  if (navigation_.mode == Navigation::Mode::Horizontal || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::left());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
  if (navigation_.mode == Navigation::Mode::Horizontal || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::right());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
  if (navigation_.mode == Navigation::Mode::Vertical || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::up());
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
  if (navigation_.mode == Navigation::Mode::Vertical || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::down());
  return nullptr;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None)
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  // Set even when the element is not interactable; currentSelectionState hides it behind Disabled,
  // and it shows as Pressed if interaction is allowed while the button is held.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::Navigate(AxisEventData& e, Selectable* target) {
  // Without an active target the event stays unused and the selection stays where it is.
  if (!target || !target->IsActive()) return;
  e.Use();
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(target->gameObject());
}

}  // namespace engine
