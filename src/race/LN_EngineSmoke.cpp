/*
 * Switches the smoke's emission on while the player's damage is 60 or more, and off again if it
 * falls below.
 */
#include "race/LN_EngineSmoke.h"

#include "engine/core/GameObject.h"

#include "race/LN_PlayerHandler.h"

void LN_EngineSmoke::Awake() {
  // References set beforehand win over the lookup.
  if (!playerHandler) playerHandler = GetComponentInParent<LN_PlayerHandler>(true);
  if (!particles) particles = GetComponent<engine::render::ParticleSystem>();
}

void LN_EngineSmoke::Update() {
  if (!playerHandler || !particles) return;
  bool smoking = playerHandler->damage >= 60;
  // Touches the particle system just when the state changes.
  if (particles->emissionEnabled() != smoking) particles->SetEmissionEnabled(smoking);
}
