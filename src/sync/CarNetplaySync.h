#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkObservable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DriverInputs.h"
#include "sync/ByteHelper.h"
#include "sync/ByteReader.h"
#include "sync/CarSnapshotFollower.h"
#include "sync/PlayerCarPacket.h"

namespace engine::vehicle {
class VehicleController;
}

/// A player's car in a room: the owner sends its inputs, lights, gear and body as the car-state
/// packet; every other client drives its copy from the received snapshots.
class CarNetplaySync : public engine::net::NetworkCallbacksBehaviour, public engine::net::NetworkObservable {
 public:
  enum class Indicators : uint8_t { None = 0, Left = 1, Right = 2, All = 3 };

  engine::Ref<engine::vehicle::VehicleController> carController;
  engine::Ref<engine::Rigidbody> rb;
  bool synchronizeVelocity = true;
  bool synchronizeAngularVelocity = true;
  /// The copy's follower with its settings (teleportEnabled, prediction, gains ...).
  CarSnapshotFollower follower;

  bool isMine = false;
  engine::Vector3 networkPlayerPos;
  engine::Quaternion networkPlayerRot;
  engine::Vector3 networkVelocity, networkAngularVelocity;
  ByteHelper::ByteFloat gasInput, brakeInput, steerInput, handbrakeInput;
  uint8_t gear = 3;
  bool changingGear = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnNetworkSerialize(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo& info) override;
  /// Owner: the next packet carries every item, so the newcomer's copy does not wait for the 70th tick.
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;

  /// Owner: tells the copies to jump to the car's pose, then "Respawned" to the own object. Also the
  /// answer to the run state's engine message "Teleport" (respawns and road-check moves).
  void Teleport();

  /// Packed gear: gear (0..63) << 2 | gearbox state; 3 without a gearbox.
  uint8_t PackGear() const;
  /// The indicator byte of the packet.
  uint8_t GetIndicators() const;
  static float ToSteer_01(float v) { return v * 0.5f + 0.5f; }
  static float ToSteer_11(float v) { return v * 2 - 1; }
  /// The gear a received byte selects on a gearbox with `ratios` forward gears, and its gear input.
  struct ReceivedGear {
    int currentGear;
    int state;
    int gearInput;
  };
  static ReceivedGear UnpackGear(uint8_t packed, int ratios);

  /// The packet's item list; none before Start.
  PlayerCarPacket* Packet() { return packet_.get(); }

 private:
  void ApplyControlMode();
  void ReadPacket(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo& info);
  void ApplyReceived();
  void FollowTarget(float dt, const ClockNow& now);
  void FeedInputs();
  ClockNow Now() const;
  bool InRoom() const;

  std::unique_ptr<PlayerCarPacket> packet_;
  std::vector<uint8_t> output_;
  std::vector<uint8_t> input_;
  ByteReader reader_;
  engine::vehicle::DriverInputs networkInputs_;
};
