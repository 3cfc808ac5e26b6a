#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/net/NetworkValue.h"

/// One traffic car as the master describes it to the other players: where and when its straight
/// route starts, which way and how fast it goes.
struct TrafficSpawnRecord {
  int32_t slot = -1;
  uint8_t carIndex = 0;
  uint8_t paint = 0;
  engine::Vector3 start;
  /// Server clock, ms; wraps.
  int32_t startMs = 0;
  bool opposite = false;
  /// m/s.
  float carSpeed = 0;

  /// The seven fields as single call arguments.
  engine::net::NetworkArgs ToArgs() const;
  /// Reads the single-record form; false when a field is missing, mistyped, not finite, or a
  /// start or speed no car on the road could have.
  static bool FromArgs(const engine::net::NetworkArgs& args, TrafficSpawnRecord& record);

  /// The seven parallel arrays of a batch.
  static engine::net::NetworkArgs BatchArgs(const std::vector<TrafficSpawnRecord>& records);
  /// Reads a batch; false (and nothing read) when the arrays are mistyped or their lengths disagree.
  static bool FromBatchArgs(const engine::net::NetworkArgs& args, std::vector<TrafficSpawnRecord>& records);
};
