/*
 * Events only set targetRate; Update moves currentRate towards it each frame and hands the result
 * to the effect.
 */
#include "ui/ButtonTransition.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/EventSystem.h"
#include "ui/TweenTime.h"

namespace UITween {

void ButtonTransition::Update() {
  engine::EventSystem* es = engine::EventSystem::current();
  // Checked each frame, so losing the selection returns the rate to idle even without a deselect
  // event.
  if (!es || es->currentSelectedGameObject() != gameObject()) {
    isSelected = false;
    targetRate = rateIdle;
  }
  // A full move from 0 to 1 takes steps adding up to 0.2, the same as the wait in
  // SettleAfterSubmit.
  currentRate = engine::Mathf::MoveTowards(currentRate, targetRate, 5 * TweenTime::UnscaledStep());
  if (target) target->SetRate(currentRate, cullingMask);
}

void ButtonTransition::OnSelect(engine::BaseEventData&) {
  isSelected = true;
  targetRate = rateSelected;
}

void ButtonTransition::OnDeselect(engine::BaseEventData&) {
  isSelected = false;
  targetRate = rateIdle;
}

void ButtonTransition::OnPointerDown(engine::PointerEventData&) { targetRate = rateSubmit; }

void ButtonTransition::OnSubmit(engine::BaseEventData&) {
  targetRate = rateSubmit;
  if (gameObject()->activeInHierarchy()) StartCoroutine(SettleAfterSubmit());
}

engine::Routine ButtonTransition::SettleAfterSubmit() {
  float t = 0;
  while (t < 0.2f) {
    t += TweenTime::UnscaledStep();
    co_yield nullptr;
  }
  // Read after the wait, so a selection change during the flash decides the rate.
  targetRate = isSelected ? rateSelected : rateIdle;
}

}  // namespace UITween
