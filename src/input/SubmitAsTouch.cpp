/*
 * Passes Submit on as pointer events; `pressed` is set only when the down was accepted, so an
 * unmatched `Release` does nothing.
 */
#include "input/SubmitAsTouch.h"

#include "input/UiButtonPresser.h"

namespace GameInput {

void SubmitAsTouch::Press() {
  if (!pressed) pressed = UiButtonPresser::SetPressed(gameObject(), true);
}

void SubmitAsTouch::Release(bool click) {
  if (!pressed) return;
  pressed = false;
  UiButtonPresser::SetPressed(gameObject(), false);
  if (click) UiButtonPresser::Click(gameObject());
}

}  // namespace GameInput
