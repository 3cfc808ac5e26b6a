#pragma once

#include "engine/net/NetworkMessageInfo.h"
#include "engine/net/NetworkStream.h"

namespace engine::net {

/// A component a network view observes: each serialisation tick the controller's copy writes
/// its state into the stream and the other clients' copies read it.
class NetworkObservable {
 public:
  virtual ~NetworkObservable() = default;
  virtual void OnNetworkSerialize(NetworkStream& stream, const NetworkMessageInfo& info) = 0;
};

}  // namespace engine::net
