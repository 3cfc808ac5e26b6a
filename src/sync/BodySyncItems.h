#pragma once

#include <optional>

#include "sync/BodyState.h"

class SyncPacket;

/// Registers a body's position, rotation and optional velocity items, in that order, with the
/// car packets' thresholds. Both car kinds share them so their body items can never drift apart.
class BodySyncItems {
 public:
  static constexpr float POSITION_PRECISION = 0.05f;
  static constexpr float ANGLE_PRECISION = 0.5f;
  static constexpr float VELOCITY_PRECISION = 0.2f;
  static constexpr float ANGULAR_VELOCITY_PRECISION = 0.008726646f;
  static constexpr bool COMPRESS_ROTATION = true;
  static constexpr bool COMPRESS_VELOCITY = true;
  static constexpr bool COMPRESS_ANGULAR_VELOCITY = true;

  struct Bits {
    std::optional<int> velocity, angularVelocity;
  };

  /// `current` is read when sending, `received` written when reading; both outlive the packet.
  static Bits Register(SyncPacket& packet, const BodyState& current, BodyState& received, bool synchronizeVelocity,
                       bool synchronizeAngularVelocity);
};
