#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkCallbacks.h"

namespace engine::net {

/// A networked component that gets the game client's callbacks while it is enabled.
/// Subclasses that override OnEnable or OnDisable call these first.
class NetworkCallbacksBehaviour : public NetworkBehaviour, public NetworkCallbacks {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::net
