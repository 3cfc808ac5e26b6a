#pragma once

#include "engine/net/ServerRegion.h"

namespace engine::net {

/// Measures the round trip to one region's master server. The answer comes after the region's
/// ping of real time; a region that does not answer fails after Timeout.
class RegionProbe {
 public:
  /// How long a probe waits before it gives up (s).
  static constexpr double Timeout = 2.0;
  /// The ping of a region that did not answer (ms); at or above it a probe counts as failed.
  static constexpr int FailedPing = 9999;

  explicit RegionProbe(ServerRegion region) : region_(std::move(region)) {}

  /// Starts measuring; false when the region has no address the service knows.
  bool Start();
  bool IsStarted() const { return started_; }
  /// The measurement is over (answered or given up).
  bool IsDone() const;
  /// The region with its measured ping (FailedPing until done, or when it failed).
  ServerRegion region() const;

 private:
  ServerRegion region_;
  bool started_ = false;
  double doneAt_ = 0;
  int measured_ = FailedPing;
};

}  // namespace engine::net
