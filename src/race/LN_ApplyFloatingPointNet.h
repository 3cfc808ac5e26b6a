#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"

namespace engine::net {
class RoomPlayer;
}

/// On a remote player's car: turns the position its owner sent, in the owner's shifted
/// coordinates, into local ones.
class LN_ApplyFloatingPointNet : public engine::MonoBehaviour {
 public:
  enum class UpdateTime { EveryFrame = 0, EveryPhysicsStep = 1 };

  UpdateTime updateTime = UpdateTime::EveryFrame;
  /// The player who drives this car.
  std::shared_ptr<engine::net::RoomPlayer> owner;

  /// Called by the car-state stream once it has written a received position into the car.
  void OnNetworkStateWritten() { statePending_ = true; }

  void Update() override;
  void FixedUpdate() override;

 private:
  void Apply();
  // The correction belongs to one received state; applied again to the same state it would
  // push the car away by zLimit every step.
  bool statePending_ = false;
};
