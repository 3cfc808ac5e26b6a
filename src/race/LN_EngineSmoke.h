/*
 * Ties a particle system to the damage of a player's car, checked each frame.
 */
#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class LN_PlayerHandler;

/// Smoke from a badly damaged engine.
class LN_EngineSmoke : public engine::MonoBehaviour {
 public:
  // If left empty, Awake looks for it in the parents.
  engine::Ref<LN_PlayerHandler> playerHandler;
  // If left empty, Awake takes it from this object.
  engine::Ref<engine::render::ParticleSystem> particles;

  void Awake() override;
  void Update() override;
};
