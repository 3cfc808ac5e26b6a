#include "input/FixedJoystick.h"

#include "engine/ui/PointerEventData.h"

void FixedJoystick::Awake() {
  if (!background) return;
  homePosition = background->anchoredPosition();
  homeCaptured = true;
}

void FixedJoystick::OnDisable() { GoHome(); }

void FixedJoystick::OnPointerDown(engine::PointerEventData& e) {
  // Another finger landing while one holds the stick neither moves nor steers it.
  if (activePointerId != NoPointer) return;
  activePointerId = e.pointerId;
  if (recenterOnTouch && homeCaptured && background)
    background->SetAnchoredPosition(homePosition + PressOffset(e));
  OnScreenJoystick::OnPointerDown(e);
}

void FixedJoystick::OnDrag(engine::PointerEventData& e) {
  if (e.pointerId != activePointerId) return;
  OnScreenJoystick::OnDrag(e);
}

void FixedJoystick::OnPointerUp(engine::PointerEventData& e) {
  // Lifting another finger must not zero the stick the first one holds.
  if (e.pointerId != activePointerId) return;
  OnScreenJoystick::OnPointerUp(e);
  GoHome();
}

engine::Vector2 FixedJoystick::PressOffset(const engine::PointerEventData& e) const {
  if (!background) return engine::Vector2::zero();
  return background->WorldToLocal(e.position);
}

void FixedJoystick::GoHome() {
  activePointerId = NoPointer;
  if (homeCaptured && background) background->SetAnchoredPosition(homePosition);
}
