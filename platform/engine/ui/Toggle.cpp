/*
 * Holds an on/off state and keeps it consistent with an optional group. Clicks and submits go
 * through InternalToggle to Set, which stores the state, lets the group react, then updates the
 * graphic and raises the event. Group membership follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group_) {
    group_->RegisterToggle(this);
    // Joining the group while on turns the others off, as SetGroup does.
    if (isOn_) group_->NotifyToggleOn(this);
  }
  PlayEffect();
}

void Toggle::OnDisable() {
  if (group_) group_->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle just stores the group; OnEnable registers it later.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  PlayEffect();
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  if (group_ && group_->isActiveAndEnabled() && IsActive()) {
    // isOn_ is already written, so AnyTogglesOn sees the new state. A toggle turned off by another
    // finds that one on and stays off; the last one on finds none and is switched back on.
    if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
      isOn_ = true;
      group_->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect();
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::PlayEffect() {
  if (graphic_) graphic_->SetCanvasRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine
