#pragma once

#include <any>

#include "engine/core/Ref.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/physics/Rigidbody.h"

/// A car that was just teleported ignores a set of layers for a while on every client, so it
/// does not crash into what it lands on.
class RespawnCollision : public engine::net::NetworkBehaviour {
 public:
  /// Length of the protection, s.
  float time = 4;
  engine::Ref<engine::Rigidbody> _rb;
  /// Layers 8, 9, 12, 15 to 18 and 20 to 22.
  int _excludeLayers = 7836416;
  int _initialMask = 0;
  bool _invisible = false;
  /// Game time the last protection started.
  float lastTime = 0;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  /// Applies the protection state as the physics step does.
  void UpdateVisibility();
  /// Engine message "Respawned": every client starts the protection, this one at once.
  void Respawned(const std::any&);
  /// Engine message "RespawnedNonRPC": this client only.
  void RespawnedNonRPC(const std::any&);
};
