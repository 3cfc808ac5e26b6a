#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "FramePart.h"

/// `--log cars`: in an online room, once a second of the service's clock, where every car on
/// the road is: the player's own and each other player's copy, with its speed, and for a copy how
/// old the newest state it follows is. The line carries the service time its frame began at, so
/// lines from two players' programs can be laid side by side: the copy of a car against the track
/// its owner printed.
class CarTrackReport : public FramePart {
 public:
  explicit CarTrackReport(bool enabled) : enabled_(enabled) {}

  void BeforeFrame(float seconds) override;
  void AfterFrame() override;

 private:
  bool enabled_;
  /// The service time (ms) the frame began at; none outside a room.
  std::optional<uint32_t> frameTime_;
  std::optional<uint32_t> lastSecond_;
  bool due_ = false;
  /// By view id, the service time of the newest state each copy had when the frame began: what
  /// the frame's physics steered it by. None for a copy that had none yet.
  std::map<int, std::optional<int32_t>> newestStates_;
};
