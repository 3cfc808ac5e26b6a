/*
 * Simulates a pointer on UI objects by sending down, up and click events straight to their
 * handlers. Each public action checks `CanPress`, fills the one shared pointer event for the
 * target and dispatches it. The returned bool says that the target could be pressed, not that a
 * handler was found.
 */
#include "input/UiButtonPresser.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace GameInput {
namespace {

struct SharedPointer {
  std::unique_ptr<engine::PointerEventData> event;
  engine::EventSystem* madeFor = nullptr;
};

SharedPointer& Shared() {
  static SharedPointer shared;
  return shared;
}

const bool registered = engine::OnReset([] { Shared() = SharedPointer(); });

// One pointer event reused for every press, made again when the event system changes.
engine::PointerEventData& Pointer(engine::GameObject* target) {
  // The whole event is overwritten on each call, so nothing carries over from the press before.
  // The returned reference is to the shared event and holds this target's data only until the next
  // call.
  auto& shared = Shared();
  engine::EventSystem* current = engine::EventSystem::current();
  if (!shared.event || shared.madeFor != current) {
    shared.event = std::make_unique<engine::PointerEventData>(current);
    shared.madeFor = current;
  }
  *shared.event = engine::PointerEventData(current);
  shared.event->pointerId = -1;
  shared.event->button = engine::PointerEventData::InputButton::Left;
  shared.event->pointerPress = target;
  shared.event->rawPointerPress = target;
  shared.event->pointerCurrentRaycast.reset();
  shared.event->position = UiButtonPresser::ScreenPointOf(target);
  // Equal press and current positions describe a pointer that has not moved since it went down.
  shared.event->pressPosition = shared.event->position;
  return *shared.event;
}

}  // namespace

bool UiButtonPresser::CanPress(const engine::GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  const auto* selectable = target->GetComponent<engine::Selectable>();
  // A target without a Selectable is accepted, as its handlers may sit on another component.
  return !selectable || (selectable->interactable() && selectable->enabled());
}

bool UiButtonPresser::SetPressed(engine::GameObject* target, bool pressed) {
  if (!CanPress(target)) return false;
  auto& e = Pointer(target);
  if (pressed) {
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(e); });
  } else {
    engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(target, [&](auto& h) { h.OnPointerUp(e); });
  }
  return true;
}

bool UiButtonPresser::Press(engine::GameObject* target) {
  // Checked once for the whole tap; a down handler that makes the button non-interactable does not
  // lead to a second check before up and click.
  if (!CanPress(target)) return false;
  auto& e = Pointer(target);
  engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(e); });
  engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(target, [&](auto& h) { h.OnPointerUp(e); });
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
  return true;
}

// Sends the click alone, for callers that have already sent down and up themselves, as
// `SubmitAsTouch::Release` does.
bool UiButtonPresser::Click(engine::GameObject* target) {
  if (!CanPress(target)) return false;
  auto& e = Pointer(target);
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
  return true;
}

engine::Vector2 UiButtonPresser::ScreenPointOf(const engine::GameObject* target) {
  const auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  // Targets without a RectTransform report the origin, and the press still goes ahead.
  if (!rect) return engine::Vector2::zero();
  // Headless canvases are placed as overlays, so world space under them is screen pixels.
  const engine::Vector3 world = rect->position();
  return {world.x, world.y};
}

}  // namespace GameInput
