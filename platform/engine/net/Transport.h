#pragma once

#include <vector>

#include "engine/net/NetMessage.h"

namespace engine::net {

/// Carries messages between clients and the service. Sending never delivers at once: what was
/// sent arrives at a later Deliver, in an order the transport decides.
class Transport {
 public:
  virtual ~Transport() = default;
  /// Takes a message sent at `now` (s).
  virtual void Send(NetMessage message, double now) = 0;
  /// The messages that have arrived by `now`, in arrival order.
  virtual std::vector<NetMessage> Deliver(double now) = 0;
  /// Drops whatever is still under way to or from the connection.
  virtual void Forget(int connection) = 0;
};

}  // namespace engine::net
