/*
 * Simulates a network link inside one process: Send gives each message an arrival time, and
 * Deliver returns those that are due, earliest first. Loss and reordering strike only unreliable
 * messages, while latency and jitter apply to both kinds.
 */
#include "engine/net/InProcessTransport.h"

#include <algorithm>

namespace engine::net {

InProcessTransport::InProcessTransport(LinkConditions conditions)
    : conditions_(conditions), random_(conditions.seed) {}

void InProcessTransport::Send(NetMessage message, double now) {
  if (!message.reliable && conditions_.lossRate > 0 && random_.value() < conditions_.lossRate) {
    ++lost_;
    return;
  }
  double delayMs = conditions_.latencyMs;
  if (conditions_.jitterMs > 0) delayMs += random_.Range(0.0f, conditions_.jitterMs);
  // With 50 ms latency and 20 ms jitter, the extra delay is 220 ms.
  if (!message.reliable && conditions_.reorderRate > 0 && random_.value() < conditions_.reorderRate) {
    // Held back long enough that the next messages of the link pass it.
    delayMs += 2 * conditions_.latencyMs + conditions_.jitterMs + 100;
  }
  double arrival = now + delayMs / 1000.0;
  if (message.reliable) {
    auto& last = lastReliable_[{message.from, message.to}];
    // A reliable message never arrives before the previous one of its sender and receiver: after
    // 1.080, a computed 1.060 becomes 1.080, and the sequence number settles the tie.
    arrival = std::max(arrival, last);
    last = arrival;
  }
  inFlight_.push_back({arrival, nextSequence_++, std::move(message)});
}

std::vector<NetMessage> InProcessTransport::Deliver(double now) {
  std::vector<InFlight> due;
  // Messages not yet due stay in front; one arriving exactly at now is due.
  auto split = std::stable_partition(inFlight_.begin(), inFlight_.end(),
                                     [now](const InFlight& f) { return f.arrival > now; });
  std::move(split, inFlight_.end(), std::back_inserter(due));
  inFlight_.erase(split, inFlight_.end());
  std::sort(due.begin(), due.end(), [](const InFlight& a, const InFlight& b) {
    return a.arrival != b.arrival ? a.arrival < b.arrival : a.sequence < b.sequence;
  });
  std::vector<NetMessage> out;
  out.reserve(due.size());
  for (auto& f : due) out.push_back(std::move(f.message));
  return out;
}

void InProcessTransport::Forget(int connection) {
  std::erase_if(inFlight_, [connection](const InFlight& f) {
    return f.message.from == connection || f.message.to == connection;
  });
  // Otherwise a reused id would inherit the old arrival times.
  std::erase_if(lastReliable_, [connection](const auto& entry) {
    return entry.first.first == connection || entry.first.second == connection;
  });
}

}  // namespace engine::net
