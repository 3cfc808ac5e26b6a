/*
 * Runs the bomb's blink and beep from one timer that counts from 0 to 1 per beep. Awake switches
 * the object on in bomb mode alone and prepares the sound and a dark light; FixedUpdate then
 * advances the timer once the player's bomb is triggered.
 */
#include "race/LN_Bomb.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_LanerunnerProperties.h"
#include "race/LN_PlayerHandler.h"

LN_PlayerHandler* LN_Bomb::player() {
  if (!player_) player_ = GetComponentInParent<LN_PlayerHandler>(true);
  return player_.get();
}

void LN_Bomb::Awake() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(race->mode == LN_GamePlayHandler::Mode::Bomb);
  auto properties = LN_LanerunnerProperties::Instance();
  // Neither looped nor started here: FixedUpdate plays it once per cycle.
  bombTimerAudioSource = LN_CreateAudioSource::NewAudioSource(
      gameObject(), "Bomb Timer AudioSource", 0, 0, 0.25f,
      properties ? LN_LanerunnerProperties::Clip(properties->bombTimerAudioClip) : nullptr, false, false, false);
  bombLight = GetComponentInChildren<engine::render::Light>(true);
  if (bombLight) {
    bombLight->SetEnabled(true);
    bombLight->intensity = 0;
  }
}

void LN_Bomb::FixedUpdate() {
  LN_PlayerHandler* run = player();
  if (!run || !run->bombTriggered) return;
  float dt = engine::Time::fixedDeltaTime();
  // 1 beep a second at full health, 5 at none.
  float rate = 5 - 4 * engine::Mathf::Clamp01(run->bombHealth / 100.0f);
  // At health 50 the rate is 3, so a cycle lasts a third of a second.
  bombTimer += dt * rate;
  if (bombLight) {
    float target = bombTimer < 0.5f ? 0.1f : 0.0f;
    // At a 0.02 s step the factor reaches 1 and the light jumps straight to its target; shorter
    // steps fade it.
    bombLight->intensity = engine::Mathf::Lerp(bombLight->intensity, target, engine::Mathf::Clamp01(50 * dt));
  }
  if (bombTimer >= 1) {
    bombTimer = 0;
    if (bombTimerAudioSource) bombTimerAudioSource->Play();
  }
}
