#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Picks the car's engine-sound rig: the player's own for the local player's car, the
/// opponent's for every other car.
class MultiplayerEngineSound : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> opponent;

  void Start() override;
};
