/*
 * Turns pointer positions and navigation commands into handler calls on UI objects. A pointer
 * event raycasts the graphics, updates the hover chain and then drives press, drag and click from
 * state kept per pointer id, so a down, its moves and its up must use the same id. Navigation
 * bypasses raycasting and goes to the selected object. Enabled systems share one list, whose first
 * living entry is the current one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

std::vector<Ref<EventSystem>>& systems() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

// Exists for its initialiser, which registers the clearing of the shared list on reset.
const bool registered = OnReset([] { systems().clear(); });

bool Draws(const Graphic& g) {
  Canvas* canvas = g.canvas();
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  return canvas->rootCanvas()->renderMode() != RenderMode::WorldSpace;
}

// Taps reach a canvas through its raycaster; switching that off makes the canvas deaf.
bool TakesTaps(const Graphic& g) {
  // Needs a graphic with a canvas, which RaycastAll ensures by calling Draws first. A disabled
  // raycaster on either the nearest or the root canvas blocks taps; a canvas without one still
  // takes them.
  for (const Canvas* canvas : {g.canvas(), g.canvas()->rootCanvas()}) {
    const auto* raycaster = canvas->gameObject()->GetComponent<GraphicRaycaster>();
    if (raycaster && !raycaster->enabled()) return false;
  }
  return true;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& list = systems();
  // Drops references whose object is gone, so the front entry can be returned without another
  // check.
  std::erase_if(list, [](const Ref<EventSystem>& s) { return !s; });
  return list.empty() ? nullptr : list.front().get();
}

void EventSystem::OnEnable() { systems().emplace_back(this); }

void EventSystem::OnDisable() {
  std::erase_if(systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

// Tells the old selection first, then the new one. The old object is still stored during
// OnDeselect, and the new one is in place by OnSelect.
void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A handler that selects something from inside these callbacks is refused, which keeps the two
  // notifications paired.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (object ? object->name() : std::string("null")) +
                    " while already selecting an object.");
    return;
  }
  if (object == selected_.get()) return;
  selecting_ = true;
  BaseEventData data(this);
  ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = object;
  ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
  results.clear();
  int depth = 0;
  for (Graphic* g : FindObjectsOfType<Graphic>()) {
    // Counted before the filter, so depth is the graphic's place in the whole search, not among
    // the hits.
    ++depth;
    if (!g->isActiveAndEnabled() || !g->raycastTarget() || !Draws(*g) || !TakesTaps(*g) || !g->Raycast(screenPoint))
      continue;
    results.push_back({Ref<GameObject>(g->gameObject()), g->canvas()->renderOrder(), depth});
  }
  // Puts the topmost hit first: order 1 at depth 3 comes before order 0 at depth 9, and within one
  // order the later graphic wins.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

GameObject* EventSystem::RaycastTop(const Vector2& screenPoint) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

// Creates the state on a pointer's first use and keeps it after release, so the next event can
// measure its delta from the last position.
EventSystem::PointerState& EventSystem::State(int pointerId) {
  auto [it, added] = pointers_.try_emplace(pointerId);
  if (added) {
    it->second.data = PointerEventData(this);
    it->second.data.pointerId = pointerId;
  }
  return it->second;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Going from Panel/Row/Icon to Panel/Label exits Icon and Row, then enters Label; Panel hears
// nothing because the pointer never left it. When either end is null there is no common ancestor
// and the full chain is notified.
void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
  GameObject* old = data.pointerEnter.get();
  if (old == newEnter) return;
  // Exit the old chain up to the first common ancestor, then enter the new chain below it.
  Transform* common = nullptr;
  if (old && newEnter)
    for (Transform* t = old->transform(); t && !common; t = t->parent())
      if (newEnter->transform() == t || newEnter->transform()->IsChildOf(t)) common = t;
  for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
    ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  data.pointerEnter = newEnter;
  for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t != common; t = t->parent())
    ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(const Vector2& position, int pointerId, PointerEventData::InputButton button) {
  PointerState& state = State(pointerId);
  PointerEventData& p = state.data;
  p.Reset();
  // Must be taken before the position is overwritten.
  p.delta = position - p.position;
  p.position = position;
  p.pressPosition = position;
  p.button = button;
  p.eligibleForClick = true;
  p.dragging = false;
  p.useDragThreshold = true;
  state.pressed = true;
  GameObject* hit = RaycastTop(position);
  p.pointerCurrentRaycast = hit;
  EnterExit(p, hit);

  // Pressing elsewhere than the selection deselects it.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // With no handler for the press itself, the click handler is remembered instead, so that
  // PointerUp can match it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  p.clickCount = 1;
  p.pointerPress = pressed;
  p.rawPointerPress = hit;
  // Only a candidate so far; PointerMove begins the drag once the pointer has gone far enough.
  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  if (p.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(p);
    });
}

void EventSystem::PointerMove(const Vector2& position, int pointerId) {
  PointerState& state = State(pointerId);
  PointerEventData& p = state.data;
  p.Reset();
  p.delta = position - p.position;
  p.position = position;
  GameObject* hit = RaycastTop(position);
  p.pointerCurrentRaycast = hit;
  EnterExit(p, hit);
  // Plain hovering ends here, as does a press on something that cannot be dragged.
  if (!state.pressed || !p.pointerDrag) return;
  if (!p.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Distance is measured from the press, in squares to avoid a root. With a threshold of 10, an
    // offset of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag.
    if (p.useDragThreshold && (position - p.pressPosition).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    p.dragging = true;
  }
  // When a drag takes over from a different pressed object, such as a button in a scrolling list,
  // that object gets its release now and loses the click.
  if (p.pointerPress != p.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(const Vector2& position, int pointerId) {
  PointerState& state = State(pointerId);
  // Catches up on hover, hit and drag first, so the release is judged at its own position.
  // Otherwise the hit from the last event is reused.
  if (state.data.position != position) PointerMove(position, pointerId);
  PointerEventData& p = state.data;
  p.Reset();
  p.delta = Vector2::zero();
  GameObject* hit = p.pointerCurrentRaycast.get();
  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // A click needs the object that took the press to be the click handler under the release as
  // well, with no drag having cancelled it.
  if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  // Cleared after the handlers have run, since they receive this same data.
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  p.pointerDrag = nullptr;
  p.eligibleForClick = false;
  p.dragging = false;
  state.pressed = false;
  // A finger that lifts leaves whatever it was over; the mouse stays.
  if (pointerId >= 0) EnterExit(p, nullptr);
}

void EventSystem::Tap(const Vector2& position, int pointerId) {
  PointerDown(position, pointerId);
  PointerUp(position, pointerId);
}

void EventSystem::Drag(const Vector2& from, const Vector2& to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  // Zero or negative steps become one, which also avoids a division by zero. Four steps from x 0
  // to 100 visit 25, 50, 75 and 100.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i)
    PointerMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
  PointerUp(to, pointerId);
}

void EventSystem::Scroll(const Vector2& position, const Vector2& delta) {
  // Scrolling shares the state of pointer -1, the same entry a press with that id uses.
  PointerState& state = State(-1);
  PointerEventData& p = state.data;
  p.Reset();
  p.position = position;
  p.scrollDelta = delta;
  GameObject* hit = RaycastTop(position);
  p.pointerCurrentRaycast = hit;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(p); });
  // Reset so that later events of this pointer don't carry an old scroll.
  p.scrollDelta = Vector2::zero();
}

bool EventSystem::Move(MoveDirection direction) {
  if (!sendNavigationEvents || !selected_ || direction == MoveDirection::None) return false;
  AxisEventData e(this);
  e.moveDir = direction;
  e.moveVector = AxisEventData::AxisOf(direction);
  ExecuteEvents::Execute<IMoveHandler>(selected_.get(), [&](IMoveHandler& h) { h.OnMove(e); });
  // The result says whether a handler marked the event used; Submit and Cancel return what Execute
  // reports instead.
  return e.used;
}

bool EventSystem::Move(const Vector2& vector) { return Move(DetermineMoveDirection(vector.x, vector.y)); }

bool EventSystem::Submit() {
  if (!sendNavigationEvents || !selected_) return false;
  BaseEventData e(this);
  return ExecuteEvents::Execute<ISubmitHandler>(selected_.get(), [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

bool EventSystem::Cancel() {
  if (!sendNavigationEvents || !selected_) return false;
  BaseEventData e(this);
  return ExecuteEvents::Execute<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(e); });
}

MoveDirection EventSystem::DetermineMoveDirection(float x, float y, float deadZone) {
  if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
  // The larger axis wins and a tie goes to the vertical one, so (0.5, 0.5) outside the dead zone
  // means up.
  if (std::abs(x) > std::abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace engine
