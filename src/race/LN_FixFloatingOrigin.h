#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

/// Keeps the player car within [0, zLimit) on the z axis: past either end it moves the player car,
/// the pooled traffic and the cameras by zLimit in one step. Road and scenery stay.
class LN_FixFloatingOrigin : public engine::MonoBehaviour {
 public:
  /// Set when the component is created.
  static LN_FixFloatingOrigin* Instance();

  /// Shifting allowed; the race controller turns it off online.
  bool enabledTeleport = true;
  /// The objects moved by the last shift.
  std::vector<engine::Ref<engine::GameObject>> targetGameObjects;
  /// Shift length and upper end of the allowed z range, in metres.
  float zLimit = 1000;
  /// Game time of the last shift.
  float lastTeleportTime = 0;

  /// Net shifts: +1 per backward shift of the world, -1 per forward one.
  int32_t ChunksTeleported() const { return chunksTeleported_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Moves car, traffic and cameras back by zLimit (`forward`: the car drove past the end) or
  /// ahead by zLimit (the car fell below 0).
  void ResetBack(bool forward);
  /// Moves the player's driving camera and the main camera by `offset` in one step.
  static void MoveCameras(const engine::Vector3& offset);

 private:
  void MoveTogether(const engine::Vector3& offset);

  int32_t chunksTeleported_ = 0;
};
