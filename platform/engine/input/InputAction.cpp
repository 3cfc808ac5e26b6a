/*
 * Turns the state of bound controls into started, performed and canceled events. Enabling
 * registers the action with the input system; each Evaluate then reads the bindings, picks the
 * strongest reading, compares it with the stored value and control, and moves the phase through
 * Notify. Handlers run inside Notify and may disable the action, so the phase can change during
 * any of those calls.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

// The input system was given a raw pointer to this action, so it must be removed before the object
// goes.
InputAction::~InputAction() { InputSystem::Untrack(this); }

void InputAction::Enable() {
  if (enabled()) return;
  phase_ = InputActionPhase::Waiting;
  InputSystem::Track(this);
}

void InputAction::Disable() {
  if (!enabled()) return;
  // An action in progress is canceled first, with its value already zeroed for the handlers. This
  // must precede setting Disabled, because Notify is silent in that phase.
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    value_ = {};
    magnitude_ = 0;
    Notify(InputActionPhase::Canceled);
  }
  InputSystem::Untrack(this);
  phase_ = InputActionPhase::Disabled;
  active_ = nullptr;
}

bool InputAction::IsPressed() const {
  return enabled() && magnitude_ >= InputSystem::settings().defaultButtonPressPoint;
}

InputAction::Reading InputAction::ReadPath(const std::string& path) const {
  Reading best;
  // Read for every binding every frame: one buffer rather than a list per call.
  thread_local std::vector<InputControl*> controls;
  InputSystem::FindControls(path, controls);
  for (InputControl* control : controls) {
    float m = control->magnitude();
    // On a tie the control already driving the action wins. With two keys both at 1, the active
    // one stays active, so the choice does not flip and count as a change.
    if (m > best.magnitude || (m > 0 && m == best.magnitude && control == active_))
      best = {control->ReadVector2(), m, control};
  }
  return best;
}

// Expects index at the composite and leaves it at its last part: for a composite at 2 with parts 3
// to 6, the loop ends at 7 and steps back to 6, so the caller's increment reaches 7.
InputAction::Reading InputAction::ReadComposite(size_t& index) const {
  const InputBinding& composite = bindings_[index];
  float negative = 0, positive = 0, up = 0, down = 0, left = 0, right = 0;
  Reading result;
  for (++index; index < bindings_.size() && bindings_[index].isPartOfComposite; ++index) {
    const InputBinding& part = bindings_[index];
    Reading r = ReadPath(part.effectivePath());
    float v = r.value.x;
    if (part.name == "negative") negative = std::max(negative, v);
    else if (part.name == "positive") positive = std::max(positive, v);
    else if (part.name == "up") up = std::max(up, v);
    else if (part.name == "down") down = std::max(down, v);
    else if (part.name == "left") left = std::max(left, v);
    else if (part.name == "right") right = std::max(right, v);
    // The composite's strength is that of its strongest part, not the length of its value: left
    // and right both at 1 give value 0 but magnitude 1, so the action stays actuated.
    if (r.magnitude > result.magnitude) {
      result.magnitude = r.magnitude;
      result.control = r.control;
    }
  }
  --index;
  if (composite.composite == "2DVector") {
    result.value = Vector2(right - left, up - down);
    // Diagonals of digital keys stay at length 1.
    if (result.value.magnitude() > 1) result.value = result.value.normalized();
  } else {
    result.value = Vector2(positive - negative, 0);
  }
  return result;
}

InputAction::Reading InputAction::ReadBindings() const {
  Reading best;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const InputBinding& binding = bindings_[i];
    if (binding.isPartOfComposite) continue;
    Reading r = binding.isComposite() ? ReadComposite(i) : ReadPath(binding.effectivePath());
    if (r.magnitude > best.magnitude || (r.magnitude > 0 && r.magnitude == best.magnitude && r.control == active_))
      best = r;
  }
  if (!twoAxis_) best.value.y = 0;
  return best;
}

void InputAction::Evaluate() {
  if (!enabled()) return;
  Reading r = ReadBindings();
  float threshold = type_ == InputActionType::Button ? InputSystem::settings().defaultButtonPressPoint : 0.0f;
  bool actuated = type_ == InputActionType::Button ? r.magnitude >= threshold : r.magnitude > 0;
  bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  // Must be computed before the stored value and control are overwritten below.
  bool changed = !(r.value.x == value_.x && r.value.y == value_.y) || r.control != active_;
  value_ = r.value;
  magnitude_ = r.magnitude;
  if (type_ == InputActionType::PassThrough) {
    active_ = r.control;
    if (changed) Notify(InputActionPhase::Performed);
    phase_ = InputActionPhase::Waiting;
    return;
  }
  if (actuated) {
    active_ = r.control;
    // A new press raises started and performed in the same call. After that, only Value actions
    // perform again on changes; a Button performs once per press.
    if (!inProgress) {
      Notify(InputActionPhase::Started);
      Notify(InputActionPhase::Performed);
    } else if (changed && type_ == InputActionType::Value) {
      Notify(InputActionPhase::Performed);
    }
  } else if (inProgress) {
    value_ = {};
    Notify(InputActionPhase::Canceled);
    // Cleared after the notification, so canceled handlers still see which control was released.
    active_ = nullptr;
    // Keeps an action that a canceled handler disabled from being switched back on.
    if (enabled()) phase_ = InputActionPhase::Waiting;
  } else {
    active_ = nullptr;
  }
}

// Drops the pointer to a control of this device, canceling an action in progress first; actions
// driven by other devices are untouched.
void InputAction::ForgetDevice(const InputDevice& device) {
  if (!active_ || &active_->device() != &device) return;
  bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  value_ = {};
  magnitude_ = 0;
  if (inProgress) Notify(InputActionPhase::Canceled);
  active_ = nullptr;
  if (enabled()) phase_ = InputActionPhase::Waiting;
}

void InputAction::Notify(InputActionPhase phase) {
  // A handler may have disabled the action meanwhile.
  if (phase_ == InputActionPhase::Disabled) return;
  // Set before the events are raised, so handlers that query the action see the new phase. The
  // action's own event precedes the map's.
  phase_ = phase;
  CallbackContext context{this, active_, phase};
  if (phase == InputActionPhase::Started) started.Raise(context);
  else if (phase == InputActionPhase::Performed) performed.Raise(context);
  else if (phase == InputActionPhase::Canceled) canceled.Raise(context);
  if (map_) map_->actionTriggered.Raise(context);
}

}  // namespace engine::input
