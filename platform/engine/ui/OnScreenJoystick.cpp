/*
 * Turns pointer positions into a stick vector of length at most 1 and moves the handle to match.
 * Presses and drags share OnDrag, SetInput sets the same state from code, and release recentres
 * it.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <array>

#include "engine/ui/PointerEventData.h"

namespace engine {

void OnScreenJoystick::OnDrag(PointerEventData& e) {
  if (!background) return;
  // Under an overlay canvas world space is screen pixels, so the local point is the finger's offset.
  const Vector2 local = background->WorldToLocal(e.position);
  const Vector2 radius = background->rect().size() * 0.5f;
  // Guards the divisions below; the negated form rejects NaN as well as zero.
  if (!(radius.x > 0) || !(radius.y > 0)) return;
  Vector2 input{local.x / radius.x, local.y / radius.y};
  const float length = input.magnitude();
  if (length < deadZone) {
    input = Vector2::zero();
  } else if (length > 1) {
    // With radius (100, 50), local (100, 50) gives (1, 1), scaled back to about (0.71, 0.71).
    input = input / length;
  }
  input_ = input;
  if (handle) handle->SetAnchoredPosition(Vector2{input.x * radius.x, input.y * radius.y} * handleRange);
}

// Applies no dead zone, and stores the input even when there is no handle to move.
void OnScreenJoystick::SetInput(Vector2 value) {
  const float length = value.magnitude();
  if (length > 1) value = value / length;
  input_ = value;
  if (!handle || !background) return;
  const Vector2 radius = background->rect().size() * 0.5f;
  handle->SetAnchoredPosition(Vector2{value.x * radius.x, value.y * radius.y} * handleRange);
}

void OnScreenJoystick::OnPointerUp(PointerEventData&) {
  input_ = Vector2::zero();
  if (handle) handle->SetAnchoredPosition(Vector2::zero());
}

}  // namespace engine
