#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "engine/net/Transport.h"

namespace engine::net {

/// Network conditions of the in-process transport. Loss and reordering touch unreliable
/// messages only; reliable ones arrive, in order per link, however late.
struct LinkConditions {
  /// One-way delay (ms).
  float latencyMs = 0;
  /// Up to this much more delay, drawn per message (ms).
  float jitterMs = 0;
  /// Share of unreliable messages dropped, 0..1.
  float lossRate = 0;
  /// Share of unreliable messages held back behind later ones, 0..1.
  float reorderRate = 0;
  int seed = 1;
};

/// The transport that keeps everything in the process, with chosen delays and losses.
class InProcessTransport : public Transport {
 public:
  explicit InProcessTransport(LinkConditions conditions = {});

  void Send(NetMessage message, double now) override;
  std::vector<NetMessage> Deliver(double now) override;
  void Forget(int connection) override;

  const LinkConditions& conditions() const { return conditions_; }
  /// Unreliable messages dropped so far.
  int Lost() const { return lost_; }

 private:
  struct InFlight {
    double arrival = 0;
    uint64_t sequence = 0;
    NetMessage message;
  };

  LinkConditions conditions_;
  RandomGenerator random_;
  std::vector<InFlight> inFlight_;
  // Latest arrival per link, so reliable messages never overtake each other.
  std::map<std::pair<int, int>, double> lastReliable_;
  uint64_t nextSequence_ = 0;
  int lost_ = 0;
};

}  // namespace engine::net
