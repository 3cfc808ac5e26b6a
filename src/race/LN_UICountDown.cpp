/*
 * Sets the animator trigger when LN_GamePlayHandler raises OnCountDownStarted. It listens only
 * while enabled, each Add being paired with a Remove; without an animator the event does nothing.
 */
#include "race/LN_UICountDown.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "race/LN_GamePlayHandler.h"

void LN_UICountDown::OnEnable() { LN_GamePlayHandler::OnCountDownStarted.Add(this, &LN_UICountDown::CountDownStarted); }

void LN_UICountDown::OnDisable() {
  LN_GamePlayHandler::OnCountDownStarted.Remove(this, &LN_UICountDown::CountDownStarted);
}

void LN_UICountDown::CountDownStarted() {
  if (auto* animator = GetComponent<engine::render::Animator>()) animator->SetTrigger("Count");
}
