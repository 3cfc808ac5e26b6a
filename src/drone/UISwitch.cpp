/*
 * Keeps the logical state _isOn apart from the drawn position_: Set changes the state, Slide
 * starts a glide towards it, Update advances the glide and Apply draws it. Player input ends in
 * Flip, which adds the haptic, while SetIsOn raises the event without one. A drag overrides the
 * glide, and its release picks the nearer end.
 */
#include "drone/UISwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "haptics/Haptics.h"

namespace Corvane::Drone {

void UISwitch::Awake() { _rect = engine::RectTransform::Ensure(gameObject()); }

void UISwitch::OnEnable() {
  // A switch shown again sits where its state says, never mid-way through an old glide.
  pressed_ = false;
  dragging_ = false;
  // With elapsed_ and length_ both 0, Update skips its glide branch and leaves position_ as set
  // here.
  length_ = 0;
  press_ = 0;
  elapsed_ = 0;
  position_ = _isOn ? 1 : 0;
  Apply();
}

bool UISwitch::Set(bool on) {
  if (on == _isOn) return false;
  _isOn = on;
  return true;
}

// Starting from the drawn position_ lets a reversal continue without a jump; from 0.5 the default
// 0.16 s becomes 0.08 s. The 0.01 s floor keeps the glide branch in Update reachable, so the knob
// still lands on to_ when _duration is 0.
void UISwitch::Slide() {
  elapsed_ = 0;
  from_ = position_;
  to_ = _isOn ? 1 : 0;
  // A glide that starts half-way takes half the time.
  length_ = std::max(0.01f, std::fabs(to_ - position_) * _duration);
}

void UISwitch::SetIsOn(bool on) {
  if (!Set(on)) return;
  Slide();
  _onValueChanged.Raise(on);
}

void UISwitch::SetIsOnWithoutNotify(bool on) {
  if (Set(on)) Slide();
}

void UISwitch::Flip(bool on) {
  // The state is unchanged, but a drag may have left the knob at 0.7, so it still glides home,
  // with no haptic or event.
  if (!Set(on)) {
    Slide();
    return;
  }
  Haptics::Play(_haptic);
  Slide();
  _onValueChanged.Raise(on);
}

float UISwitch::KnobWidth() const { return _knobWidth + (_knobPressedWidth - _knobWidth) * engine::Mathf::Clamp01(press_); }

bool UISwitch::TakesPress(engine::MoveDirection direction) const {
  return direction == engine::MoveDirection::Left || direction == engine::MoveDirection::Right;
}

void UISwitch::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  float pressTarget = 0;
  if (dragging_) {
    position_ = dragPosition_;
    pressTarget = 1;
  } else if (elapsed_ < length_) {
    elapsed_ += dt;
    const float t = engine::Mathf::Clamp01(elapsed_ / length_);
    // Smoothstep, slow at both ends: t of 0.25 gives about 0.16, and 0.5 gives 0.5.
    const float s = t * t * (3 - 2 * t);
    position_ = from_ + s * (to_ - from_);
  }
  if (pressed_) pressTarget = 1;
  press_ = engine::Mathf::MoveTowards(press_, pressTarget, dt / PressDuration);
  Apply();
}

void UISwitch::Apply() {
  if (!_knob) return;
  const float width = KnobWidth();
  if (!engine::Mathf::Approximately(_knob->rect().width, width))
    _knob->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  // For a track 100 wide, a knob of 38 and padding of 4, the centre travels from 23 to 77, and
  // position 0.5 puts it at 50. A widened knob shortens the travel, which keeps the padding at
  // both ends.
  const float half = width / 2;
  const float trackWidth = _rect ? _rect->rect().width : 0;
  const float left = half + _padding;
  const float x = left + (trackWidth - _padding - half - left) * engine::Mathf::Clamp01(position_);
  engine::Vector2 at = _knob->anchoredPosition();
  if (!engine::Mathf::Approximately(at.x, x)) {
    at.x = x;
    _knob->SetAnchoredPosition(at);
  }
  if (_trackOn) {
    engine::Color color = _trackOn->color();
    color.a = _onAlpha * position_;
    _trackOn->SetColor(color);
  }
}

float UISwitch::PositionUnder(const engine::PointerEventData& e) const {
  if (!_rect) return position_;
  const engine::Vector2 local = _rect->WorldToLocal(e.position);
  const float half = KnobWidth() / 2;
  const engine::Rect area = _rect->rect();
  const float left = half + _padding;
  // Inverse of the placement in Apply, so the knob's centre follows the pointer. Equal ends leave
  // no travel and would divide by zero.
  const float right = area.width - _padding - half;
  if (left == right) return 0;
  return engine::Mathf::Clamp01((local.x - area.x - left) / (right - left));
}

void UISwitch::OnPointerDown(engine::PointerEventData&) {
  if (_interactable) pressed_ = true;
}

void UISwitch::OnPointerUp(engine::PointerEventData&) { pressed_ = false; }

void UISwitch::OnPointerClick(engine::PointerEventData&) {
  // A click during a drag is ignored, because OnEndDrag settles the state itself.
  if (_interactable && !dragging_) Flip(!_isOn);
}

void UISwitch::OnBeginDrag(engine::PointerEventData& e) {
  if (!_interactable) return;
  dragging_ = true;
  dragPosition_ = PositionUnder(e);
}

void UISwitch::OnDrag(engine::PointerEventData& e) {
  if (dragging_) dragPosition_ = PositionUnder(e);
}

void UISwitch::OnEndDrag(engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Slide starts from position_, and Update may not have copied the last drag place yet.
  position_ = dragPosition_;
  Flip(dragPosition_ >= 0.5f);
}

void UISwitch::OnSubmit(engine::BaseEventData&) {
  if (_interactable) Flip(!_isOn);
}

void UISwitch::OnMove(engine::AxisEventData& e) {
  if (!_interactable) return;
  if (e.moveDir != engine::MoveDirection::Left && e.moveDir != engine::MoveDirection::Right) return;
  // Right means on and left means off, so repeating a direction changes nothing, yet the event is
  // still used.
  Flip(e.moveDir == engine::MoveDirection::Right);
  e.Use();
}

}  // namespace Corvane::Drone
