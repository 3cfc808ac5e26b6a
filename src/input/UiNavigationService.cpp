/*
 * Runs the menu focus from one shared state: the open scopes, whether the focus is shown, and the
 * timing of a held direction. Tick drops dead scopes and polls the navigation action, which steps
 * the focus through the active scope. Submit, cancel and pointer input arrive through the handlers
 * that Subscribe hooks up. LateTick completes a pending reveal, catches up with selections made
 * elsewhere, draws the highlight and hides it after idle time.
 */
#include "input/UiNavigationService.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "input/CanvasAlphaProbe.h"
#include "input/GameInputAssets.h"
#include "input/InputModeService.h"
#include "input/SubmitAsTouch.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigator.h"
#include "input/UiSelectionHighlight.h"

using engine::EventSystem;
using engine::GameObject;
using engine::MoveDirection;
using engine::Selectable;
using engine::input::CallbackContext;

namespace GameInput {
namespace {

struct ServiceState {
  std::vector<engine::Ref<UiNavigationScope>> scopes;
  bool subscribed = false;
  bool shown = false;
  bool revealPending = false;
  // The selection at the time a press asked for a reveal; Reveal tries it before the scope's own
  // target.
  engine::Ref<GameObject> revealCandidate;
  // LateTick compares against this to notice a selection that did not go through Select.
  engine::Ref<GameObject> lastSelection;
  float lastInteraction = 0;
  // Frame of the latest Register call, in which OnCancel is ignored.
  int openedFrame = -1;
  std::unique_ptr<CanvasAlphaProbe> probe;
  bool holding = false;
  MoveDirection heldDirection = MoveDirection::None;
  // Counts the immediate first step too, and decides between RepeatDelay and RepeatRate.
  int stepsHeld = 0;
  float lastStepTime = 0;
  std::unique_ptr<engine::AxisEventData> moveEvent;
  EventSystem* moveEventSystem = nullptr;
  // The control that submit is holding down, kept until ReleaseTouch.
  engine::Ref<SubmitAsTouch> heldTouch;
};

ServiceState& S() {
  // Built on first use, so callers do not depend on the order in which static objects are
  // initialised.
  static ServiceState state;
  return state;
}

// A fresh state also clears subscribed, so the next Register hooks the actions again.
const bool registered = engine::OnReset([] { S() = ServiceState(); });

float Now() { return engine::Time::unscaledTime(); }

GameObject* Selected(EventSystem* events) { return events ? events->currentSelectedGameObject() : nullptr; }

void HandleSubmit(const CallbackContext&) { UiNavigationService::OnSubmit(); }
void HandleSubmitReleased(const CallbackContext&) { UiNavigationService::OnSubmitReleased(); }
void HandleCancel(const CallbackContext&) { UiNavigationService::OnCancel(); }
void HandlePointer(const CallbackContext& context) {
  if (!context.action) return;
  // A wheel counts when it turned; a click when it reads as pressed.
  const engine::Vector2 v = context.action->ReadVector2();
  UiNavigationService::OnPointer(v.x * v.x + v.y * v.y > 0 || context.action->IsPressed());
}

}  // namespace

bool UiNavigationService::Shown() { return S().shown; }

void UiNavigationService::Register(UiNavigationScope* scope) {
  if (!scope) return;
  auto& s = S();
  if (s.scopes.capacity() < 8) s.scopes.reserve(8);
  // Taking out an earlier entry moves a scope that registers again to the top and keeps the list
  // free of duplicates.
  std::erase_if(s.scopes, [scope](const auto& r) { return r.get() == scope; });
  s.scopes.emplace_back(scope);
  s.openedFrame = engine::Time::frameCount();
  Subscribe();
  // A hidden focus stays hidden until the player presses something. A shown one moves into the new
  // scope, or hides if that scope does not take focus.
  if (!s.shown) return;
  if (scope->AutoFocus()) {
    SelectIn(scope);
  } else {
    Hide();
  }
}

void UiNavigationService::Unregister(UiNavigationScope* scope) {
  auto& s = S();
  const size_t before = s.scopes.size();
  std::erase_if(s.scopes, [scope](const auto& r) { return r.get() == scope; });
  // A scope that was not in the list must not disturb the focus of another.
  if (s.scopes.size() == before) return;
  EventSystem* events = EventSystem::current();
  if (!s.shown) {
    GameObject* selected = Selected(events);
    // The selection can outlive the highlight, so it is cleared when it belongs to the closing
    // scope or is inactive.
    if (selected && (scope->Contains(selected) || !selected->activeInHierarchy())) events->SetSelectedGameObject(nullptr);
    return;
  }
  // The closing scope is already out of the list, so this finds the next newest one.
  UiNavigationScope* next = Active();
  if (next && next->TakesInput() && next->AutoFocus()) {
    SelectIn(next);
  } else {
    Hide();
  }
}

UiNavigationScope* UiNavigationService::Active() {
  auto& scopes = S().scopes;
  // Newest first. Dead references are skipped here because a scope can be destroyed between two
  // Ticks.
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

void UiNavigationService::Tick() {
  auto& scopes = S().scopes;
  while (!scopes.empty() && !scopes.back()) scopes.pop_back();
  std::erase_if(scopes, [](const auto& r) { return !r; });
  PollNavigation();
}

void UiNavigationService::Subscribe() {
  auto& s = S();
  if (s.subscribed) return;
  engine::input::InputActionMap* ui = GameInputAssets::UiMap();
  // Leaves subscribed false, so a later Register tries again once the map exists.
  if (!ui) return;
  s.subscribed = true;
  // The member pointer picks the performed or canceled event, so one lambda serves both. Remove
  // comes before Add because the action may still hold the handler after the state was reset.
  auto hook = [ui](const char* name, auto member, void (*handler)(const CallbackContext&)) {
    if (engine::input::InputAction* action = ui->FindAction(name)) {
      auto& event = action->*member;
      event.Remove(handler);
      event.Add(handler);
    }
  };
  hook("Submit", &engine::input::InputAction::performed, &HandleSubmit);
  hook("Submit", &engine::input::InputAction::canceled, &HandleSubmitReleased);
  hook("Cancel", &engine::input::InputAction::performed, &HandleCancel);
  hook("Click", &engine::input::InputAction::performed, &HandlePointer);
  hook("ScrollWheel", &engine::input::InputAction::performed, &HandlePointer);
}

engine::input::InputAction* UiNavigationService::NavigationAction(InputMode mode) {
  switch (mode) {
    // No action means no polling, so keys typed into a field do not move the focus.
    case InputMode::TextEntry: return nullptr;
    case InputMode::Menu: return GameInputAssets::NavigateWithStickAction();
    default: return GameInputAssets::NavigateAction();
  }
}

MoveDirection UiNavigationService::ToDirection(float x, float y) {
  // Compares squares to avoid a root: (0.3, 0.3) gives 0.18, below 0.25, and is ignored, while
  // (0.4, 0.4) gives 0.32 and counts as Up.
  if (x * x + y * y < PressThreshold * PressThreshold) return MoveDirection::None;
  // An exact diagonal counts as vertical.
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

void UiNavigationService::PollNavigation() {
  auto& s = S();
  engine::input::InputAction* action = NavigationAction(InputModeService::Current());
  if (!action) {
    s.holding = false;
    return;
  }
  if (!action->enabled()) action->Enable();
  const engine::Vector2 value = action->ReadVector2();
  const MoveDirection direction = ToDirection(value.x, value.y);
  if (direction == MoveDirection::None) {
    // Letting go ends the hold, so the next press steps at once even in the same direction.
    s.holding = false;
    return;
  }
  const float now = Now();
  if (s.holding && direction == s.heldDirection) {
    // The first step is immediate and sets stepsHeld to 1, so the second waits RepeatDelay and
    // later ones RepeatRate. A direction held from 0 s steps at about 0, 0.5, 0.6 and 0.7 s.
    if (now < s.lastStepTime + (s.stepsHeld < 2 ? RepeatDelay : RepeatRate)) return;
  } else {
    s.heldDirection = direction;
    s.stepsHeld = 0;
    s.holding = true;
  }
  s.lastStepTime = now;
  s.stepsHeld += 1;
  Step(direction);
}

void UiNavigationService::Step(MoveDirection direction) {
  auto& s = S();
  UiNavigationScope* scope = Active();
  EventSystem* events = EventSystem::current();
  if (!scope || !scope->AutoFocus() || !events) return;
  s.lastInteraction = Now();
  if (!s.shown) {
    // With the focus hidden, the first press only brings it back and does not move it.
    s.revealCandidate = Selected(events);
    Reveal();
    return;
  }
  GameObject* selected = Selected(events);
  Selectable* element = selected ? selected->GetComponent<Selectable>() : nullptr;
  // The focus is missing, outside the scope or not shown, so there is no sound starting point; the
  // press goes into finding a new one.
  if (!selected || !scope->Contains(selected) || !element || !UiNavigationScope::IsShown(element)) {
    SelectIn(scope);
    return;
  }
  // A control that takes the press for its value gets no target, but Move still sends it the event
  // so that it can adjust.
  Selectable* target = UiNavigator::AdjustsValue(element, direction) ? nullptr : scope->FindNext(element, direction);
  Move(events, element, target, direction);
}

void UiNavigationService::Move(EventSystem* events, Selectable* from, Selectable* target, MoveDirection direction) {
  auto& s = S();
  if (target) PrepareForSelection(target->gameObject());
  // The event data is tied to the event system it was built with, so it is reused only while that
  // stays the same.
  if (!s.moveEvent || s.moveEventSystem != events) {
    s.moveEvent = std::make_unique<engine::AxisEventData>(events);
    s.moveEventSystem = events;
  }
  UiNavigator::Move(*s.moveEvent, from, target, direction);
}

void UiNavigationService::Select(UiNavigationScope* scope, GameObject* object) {
  auto& s = S();
  EventSystem* events = EventSystem::current();
  if (!events) return;
  // Must come before the selection, since a field decides on being selected whether to start
  // editing.
  PrepareForSelection(object);
  events->SetSelectedGameObject(object);
  scope->Remember(object);
  scope->ScrollTo(object);
  s.lastSelection = object;
  s.shown = true;
  s.lastInteraction = Now();
}

bool UiNavigationService::SelectIn(UiNavigationScope* scope) {
  GameObject* target = scope ? scope->FindRevealTarget() : nullptr;
  if (!target) return false;
  Select(scope, target);
  return true;
}

void UiNavigationService::Reveal() {
  auto& s = S();
  GameObject* candidate = s.revealCandidate.get();
  // Taken out of the state so that a later reveal does not use an outdated candidate.
  s.revealCandidate.reset();
  UiNavigationScope* scope = Active();
  if (!scope || !scope->AutoFocus()) return;
  Selectable* element = candidate ? candidate->GetComponent<Selectable>() : nullptr;
  if (candidate && scope->Contains(candidate) && element && UiNavigationScope::IsShown(element)) {
    Select(scope, candidate);
  } else {
    SelectIn(scope);
  }
}

void UiNavigationService::BeginReveal() {
  auto& s = S();
  EventSystem* events = EventSystem::current();
  if (!events) return;
  if (GameObject* selected = Selected(events)) {
    // Cleared so the same press does not also submit it.
    s.revealCandidate = selected;
    events->SetSelectedGameObject(nullptr);
  }
  // Reveal itself waits for LateTick.
  s.revealPending = true;
}

void UiNavigationService::Hide() {
  auto& s = S();
  EventSystem* events = EventSystem::current();
  GameObject* selected = Selected(events);
  // Done before anything is cleared, so the next reveal can return to this control.
  if (s.shown && selected)
    if (UiNavigationScope* scope = Active()) scope->Remember(selected);
  ReleaseTouch(false);
  s.revealCandidate.reset();
  s.shown = false;
  s.revealPending = false;
  s.lastSelection.reset();
  // A field being typed in keeps its selection, because losing it would end the edit.
  if (events && !IsTyping(selected)) events->SetSelectedGameObject(nullptr);
  UiSelectionHighlight::Draw(nullptr);
}

void UiNavigationService::LateTick() {
  auto& s = S();
  if (s.revealPending) {
    s.revealPending = false;
    Reveal();
  }
  if (!s.shown) {
    UiSelectionHighlight::Draw(nullptr);
    return;
  }
  // Typing counts as activity; otherwise the focus would hide after IdleSeconds in a field.
  if (InputModeService::Current() == InputMode::TextEntry) s.lastInteraction = Now();
  EventSystem* events = EventSystem::current();
  UiNavigationScope* scope = Active();
  if (events && scope && scope->AutoFocus()) {
    if (Now() - s.lastInteraction > IdleSeconds) return Hide();
    GameObject* selected = Selected(events);
    // The focus left the control while submit was down, so the press ends without a click.
    if (s.heldTouch && s.heldTouch->gameObject() != selected) ReleaseTouch(false);
    if (selected && selected->activeInHierarchy() && scope->Contains(selected)) {
      // Step leaves the selecting to the engine's move handling, so this is where its result is
      // remembered and scrolled into view.
      if (selected != s.lastSelection.get()) {
        s.lastSelection = selected;
        scope->Remember(selected);
        scope->ScrollTo(selected);
      }
      if (!s.probe) s.probe = std::make_unique<CanvasAlphaProbe>();
      s.probe->Watch(selected->transform());
      if (s.probe->Alpha() > CanvasAlphaProbe::VisibleAlpha) {
        UiSelectionHighlight::Draw(selected);
        return;
      }
    } else if (SelectIn(scope)) {
      return;
    }
  }
  // Reached without an event system or a scope that takes focus, with nothing left to select, or
  // when the selection has faded to VisibleAlpha or below.
  Hide();
}

void UiNavigationService::OnSubmit() {
  auto& s = S();
  UiNavigationScope* scope = Active();
  if (InputModeService::Current() == InputMode::TextEntry || !scope || !scope->AutoFocus()) return;
  s.lastInteraction = Now();
  if (!s.shown) return BeginReveal();
  GameObject* selected = Selected(EventSystem::current());
  auto* touch = selected && scope->Contains(selected) ? selected->GetComponent<SubmitAsTouch>() : nullptr;
  if (!touch) return;
  // Ends an earlier hold first, so that at most one control is held.
  ReleaseTouch(false);
  touch->Press();
  // A press that did not take effect leaves nothing to release later.
  if (touch->IsPressed()) s.heldTouch = touch;
}

void UiNavigationService::OnSubmitReleased() {
  auto& s = S();
  if (!s.heldTouch) return;
  EventSystem* events = EventSystem::current();
  if (!s.shown || !events) return ReleaseTouch(false);
  // Clicks only if the focus is still on the pressed control, like a finger lifted over the button
  // it touched.
  ReleaseTouch(s.heldTouch->gameObject() == Selected(events));
}

void UiNavigationService::OnCancel() {
  auto& s = S();
  // The press that opened a panel must not close it again.
  if (engine::Time::frameCount() == s.openedFrame) return;
  if (InputModeService::Current() == InputMode::TextEntry) return;
  if (UiNavigator::IsDropdownItem(Selected(EventSystem::current()))) return;
  UiNavigationScope* scope = Active();
  if (!scope) return;
  s.lastInteraction = Now();
  scope->Cancel();
}

// Input that does not count, such as a wheel event reading zero, leaves the focus shown.
void UiNavigationService::OnPointer(bool counts) {
  if (counts && S().shown) Hide();
}

void UiNavigationService::ReleaseTouch(bool click) {
  auto& s = S();
  if (SubmitAsTouch* touch = s.heldTouch.get()) touch->Release(click);
  s.heldTouch.reset();
}

bool UiNavigationService::IsTyping(const GameObject* object) {
  const auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
  return field && field->isFocused();
}

void UiNavigationService::PrepareForSelection(GameObject* object) {
  // Passing over a field with the focus must not open it for typing, as TextEntry mode stops
  // navigation.
  if (auto* field = object ? object->GetComponent<engine::InputField>() : nullptr) field->shouldActivateOnSelect = false;
}

}  // namespace GameInput
