#include "drone/UIButton.h"

#include "engine/ui/Image.h"

namespace Corvane::Drone {

namespace {
constexpr float FadeSeconds = 0.1f;
}

void UIButton::FadeTo(const engine::Color& color) {
  // The colour channels only: a faded-out button stays faded.
  if (_image) _image->CrossFadeColor(color, FadeSeconds, true, false, true);
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
  isPressed_ = true;
  FadeTo(_pressedColor);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
  isPressed_ = false;
  FadeTo(_normalColor);
}

}  // namespace Corvane::Drone
