#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkObservable.h"
#include "engine/physics/Rigidbody.h"
#include "sync/TrafficCarPacket.h"

/// A networked traffic car: the master client sends its body as the car-state packet; the other
/// clients take the velocities at once and smooth the pose, jumping when it is too far off.
class RigidbodyNetplaySync : public engine::net::NetworkCallbacksBehaviour, public engine::net::NetworkObservable {
 public:
  engine::Ref<engine::Rigidbody> rb;
  bool synchronizeVelocity = true;
  bool synchronizeAngularVelocity = true;
  bool teleportEnabled = true;
  float teleportDistanceFactor = 1.5f;
  float teleportAngleFactor = 1.5f;

  bool isMine = false;
  engine::Vector3 networkPlayerPos;
  engine::Quaternion networkPlayerRot;
  engine::Vector3 networkVelocity, networkAngularVelocity;
  /// Metres and degrees between the received pose and the object's when they were read.
  float distance = 0;
  float angle = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnNetworkSerialize(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo& info) override;
  /// Master: the next packet carries every item, so the newcomer's copy does not wait for the 70th tick.
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;

  /// Master: tells the copies to jump to the car's pose, then "Respawned" to the own object.
  void Teleport();

  /// One smoothing step of `dt` with the client's serialisation `rate` (public for the physics step's tests).
  void Smooth(float dt, int rate);

 private:
  void ApplyReceived(const TrafficCarPacket& packet);
  void ReceiveChecks();

  std::unique_ptr<TrafficCarPacket> packet_;
};
