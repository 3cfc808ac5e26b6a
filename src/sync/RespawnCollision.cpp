/*
 * Excludes extra layers on the rigidbody while fewer than `time` seconds have passed since
 * lastTime, then puts back the mask read in Awake. Enabling, the RPC and RespawnedNonRPC only
 * restamp lastTime and leave the change to the next FixedUpdate; Respawned also applies it at
 * once.
 */
#include "sync/RespawnCollision.h"

#include "engine/core/Time.h"
#include "engine/net/NetworkView.h"

namespace net = engine::net;

void RespawnCollision::Awake() {
  _initialMask = _rb ? _rb->excludeLayers() : 0;
  OnMessage("Respawned", [this](const std::any& value) { Respawned(value); });
  OnMessage("RespawnedNonRPC", [this](const std::any& value) { RespawnedNonRPC(value); });
  OnRpc("SetState", [this](const net::NetworkArgs&, const net::NetworkMessageInfo& info) {
    if (!info.FromController()) return;
    lastTime = engine::Time::time();
  });
}

void RespawnCollision::OnEnable() { lastTime = engine::Time::time(); }

void RespawnCollision::FixedUpdate() { UpdateVisibility(); }

void RespawnCollision::UpdateVisibility() {
  _invisible = engine::Time::time() - lastTime < time;
  if (_rb) _rb->SetExcludeLayers(_invisible ? _excludeLayers : _initialMask);
}

void RespawnCollision::Respawned(const std::any&) {
  // Without a view no RPC goes out, but the protection still starts locally below.
  if (net::NetworkView* view = networkView()) view->Rpc("SetState", net::RpcTarget::All);
  lastTime = engine::Time::time();
  UpdateVisibility();
}

void RespawnCollision::RespawnedNonRPC(const std::any&) { lastTime = engine::Time::time(); }
