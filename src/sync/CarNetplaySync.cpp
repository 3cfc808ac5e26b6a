/*
 * Keeps a car in step between players. On the owner, OnNetworkSerialize gathers the car's state
 * into the packet and sends it; on a copy, ReadPacket checks the bytes, merges them into the last
 * known state and hands the follower a snapshot. FixedUpdate then moves the copy's body along the
 * follower's steps and feeds the received inputs to its controller. The packet exists only from
 * Start on, so serialization does nothing before that.
 */
#include "sync/CarNetplaySync.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "sync/ByteWriter.h"
#include "sync/CarIndicators.h"
#include "sync/ObservedView.h"
#include "sync/PacketWarning.h"

using engine::Quaternion;
using engine::Vector3;
namespace net = engine::net;

namespace {

// One instance serves all cars and is created at the first warning.
PacketWarning& Warning() {
  static PacketWarning warning("[CarNetplaySync] ");
  return warning;
}

}  // namespace

void CarNetplaySync::Awake() {
  // Typed arguments: a call meant for another component, or a peer's malformed one, is dropped.
  OnRpc("TeleportCar_RPC", [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
    const auto* pos = net::ArgAs<Vector3>(args, 0);
    const auto* rot = net::ArgAs<Quaternion>(args, 1);
    const auto* velocity = net::ArgAs<Vector3>(args, 2);
    // Each pointer is null when its argument is missing or of another type. The call must also
    // come from the view's controller, so other players cannot move this car.
    if (!pos || !rot || !velocity || args.size() != 3 || !info.FromController()) return;
    // A NaN pose never snaps back: the copy would keep it for good.
    if (!BodyState::FiniteParts({*pos, *rot, *velocity, {}}, true, true, true, false)) return;
    transform()->SetPosition(*pos);
    transform()->SetRotation(*rot);
    if (rb) {
      rb->SetPosition(*pos);
      rb->SetRotation(*rot);
      rb->SetVelocity(*velocity);
      // The call carries no angular velocity, so the car arrives without spin, here and in the
      // stored state below.
      rb->SetAngularVelocity(Vector3::zero());
    }
    // Later packets may carry only some parts. Without this, one lacking a position would build
    // its snapshot from the place before the teleport.
    networkPlayerPos = *pos;
    networkPlayerRot = *rot;
    networkVelocity = *velocity;
    networkAngularVelocity = Vector3::zero();
    // Cleared before the push, so the new pose is not dropped along with the old snapshots.
    follower.ClearForTeleport();
    follower.PushSnapshot(info.sentServerTimestamp, {networkPlayerPos, networkPlayerRot, networkVelocity, {}}, false,
                          Now());
  });
  // The run state's respawns and road-check moves: the copies jump with the car instead of
  // sliding across the road, and the car gets its respawn protection.
  OnMessage("Teleport", [this](const std::any&) {
    // Only the owner announces the jump; the copies learn of it through the RPC.
    if (net::NetworkView* view = networkView(); view && view->IsMine()) Teleport();
  });
  // Seeds the gear from this car's own gearbox, so a copy has a fitting value to feed until the
  // first gear arrives.
  if (carController) gear = PackGear();
  if (InRoom()) ApplyControlMode();
}

void CarNetplaySync::Start() {
  net::NetworkView* view = networkView();
  if (view) {
    ObservedView::Observe(*view, *this, net::ViewSynchronization::UnreliableOnChange);
  }
  // Starts from the spawn pose, so a first packet without position or rotation still yields a
  // usable snapshot.
  networkPlayerPos = transform()->position();
  networkPlayerRot = transform()->rotation();
  packet_ = std::make_unique<PlayerCarPacket>(synchronizeVelocity, synchronizeAngularVelocity);
  packet_->received.body = {networkPlayerPos, networkPlayerRot, {}, {}};
  output_.reserve(64);
  // Makes names distinct: "Car" with view 1001 becomes "Car1001".
  if (view) gameObject()->SetName(gameObject()->name() + std::to_string(view->ViewID()));
}

bool CarNetplaySync::InRoom() const { return net::NetworkClient::InRoom(); }

// Samples the physics, frame and server clocks together, so the follower can relate them to each
// other.
ClockNow CarNetplaySync::Now() const {
  return {static_cast<double>(engine::Time::fixedTime()), engine::Time::timeAsDouble(), net::NetworkClient::ServerTimestamp()};
}

void CarNetplaySync::Update() {
  // Uses the ownership that the last FixedUpdate found.
  if (!isMine && InRoom()) follower.CheckClock(Now());
}

// Hands the controller to the network on copies and back to the player on the owner. It runs again
// at each physics step, so the flags follow ownership; views with another transfer option than
// Fixed are left as they are.
void CarNetplaySync::ApplyControlMode() {
  net::NetworkView* view = networkView();
  if (!view || view->ownershipTransfer != net::OwnershipOption::Fixed || !carController) return;
  bool remote = !view->AmOwner();
  if (auto* input = carController->InputComponent()) {
    input->overridePlayerInputs = remote;
    input->overrideExternalInputs = remote;
  }
  carController->externalControl = remote;
  if (auto* gearbox = carController->Gearbox()) gearbox->overrideGear = remote;
}

// Puts the gear in the upper six bits and the state in the lower two: gear 4 in state 2 gives 4 <<
// 2 | 2 = 18. The clamp to 63 keeps the result within a byte. Without a gearbox, 3 stands for gear
// 0 in state 3.
uint8_t CarNetplaySync::PackGear() const {
  auto* gearbox = carController ? carController->Gearbox() : nullptr;
  if (!gearbox) return 3;
  int g = std::clamp(gearbox->currentGear, 0, 63);
  return static_cast<uint8_t>(g << 2 | (static_cast<int>(gearbox->gearState) & 3));
}

uint8_t CarNetplaySync::GetIndicators() const {
  return CarIndicators::Read(carController ? carController->Lights() : nullptr);
}

// Reverses PackGear for a gearbox with the given number of ratios. 18 gives gear 4, state 2 and
// gear input 0; with only three ratios the gear is cut to 2, so it stays a valid index. States 1
// and 3 give gear input 1.
CarNetplaySync::ReceivedGear CarNetplaySync::UnpackGear(uint8_t packed, int ratios) {
  int state = packed & 3;
  return {std::min(packed >> 2, std::max(ratios - 1, 0)), state, state == 1 || state == 3 ? 1 : 0};
}

void CarNetplaySync::OnNetworkSerialize(net::NetworkStream& stream, const net::NetworkMessageInfo& info) {
  if (!carController || !packet_) return;
  if (stream.IsWriting()) {
    // The packet's items read from this state, so it must be filled before Send.
    CarSyncState& c = packet_->current;
    c.gas = carController->throttleInput_V;
    c.brake = carController->brakeInput_V;
    c.steer = carController->steerInput_V;
    c.handbrake = carController->handbrakeInput_V;
    c.indicators = GetIndicators();
    c.gear = PackGear();
    auto* lights = carController->Lights();
    c.lowBeam = lights && lights->lowBeamHeadlights;
    c.highBeam = lights && lights->highBeamHeadlights;
    auto* gearbox = carController->Gearbox();
    c.shifting = gearbox && gearbox->shiftingNow;
    if (rb) {
      // Where the body is at frame time, not at the last physics step.
      double ahead = engine::Time::timeAsDouble() - static_cast<double>(engine::Time::fixedTime());
      c.body = {rb->position() + rb->velocity() * static_cast<float>(ahead), rb->rotation(), rb->velocity(),
                rb->angularVelocity()};
    }
    output_.clear();
    ByteWriter writer(output_);
    // When Send reports nothing to send, the stream stays empty and no packet goes out for this
    // car.
    if (packet_->Send(writer)) stream.SendNext(output_);
    return;
  }
  ReadPacket(stream, info);
}

void CarNetplaySync::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>&) {
  // A value unchanged since before the join (a steady speed, lights left on) would not reach it otherwise.
  net::NetworkView* view = networkView();
  // Only the owner writes packets, so forcing matters there alone. A player can join before Start
  // has made the packet.
  if (packet_ && view && view->IsMine()) packet_->packet.forceSendValues = true;
}

// Runs all checks before ApplyReceived, so a dropped packet leaves the stored pose, the inputs and
// the follower untouched.
void CarNetplaySync::ReadPacket(net::NetworkStream& stream, const net::NetworkMessageInfo& info) {
  const auto* bytes = stream.ReceiveNextAs<std::vector<uint8_t>>();
  if (!bytes) {
    Warning().Warn("Dropped a car state that is not a byte array.");
    return;
  }
  reader_.Reset(*bytes);
  if (!packet_->Receive(reader_)) {
    Warning().Warn("Dropped a car state shorter than its mask announces.");
    return;
  }
  // Infinite or not-a-number poses and speeds (a half of 65536 m/s and more reads as infinity)
  // would take the copy's body with them: such a packet is dropped like a short one.
  const ReceivedCarState& r = packet_->received;
  // An empty bit means that the velocity part is not synchronized, and it counts as not carried.
  auto has = [&r](std::optional<int> bit) { return bit && (r.mask >> *bit & 1) != 0; };
  if (!BodyState::FiniteParts(r.body, has(PlayerCarPacket::Position), has(PlayerCarPacket::Rotation),
                              has(packet_->VelocityBit()), has(packet_->AngularVelocityBit()))) {
    Warning().Warn("Dropped a car state with a value that is not a finite number.");
    return;
  }
  // Must come before the push, because the snapshot is built from the fields it updates.
  ApplyReceived();
  follower.PushSnapshot(info.sentServerTimestamp, {networkPlayerPos, networkPlayerRot, networkVelocity, networkAngularVelocity},
                        true, Now());
}

// Merges a partial packet: a part whose mask bit is clear keeps its last value. If only the
// position bit is set, the next snapshot pairs the new position with the earlier rotation and
// velocities.
void CarNetplaySync::ApplyReceived() {
  const ReceivedCarState& r = packet_->received;
  auto has = [&r](int bit) { return (r.mask >> bit & 1) != 0; };
  if (has(PlayerCarPacket::Gas)) gasInput = r.gas;
  if (has(PlayerCarPacket::Brake)) brakeInput = r.brake;
  if (has(PlayerCarPacket::Steer)) steerInput = r.steer;
  if (has(PlayerCarPacket::Handbrake)) handbrakeInput = r.handbrake;
  auto* lights = carController->Lights();
  if (has(PlayerCarPacket::IndicatorsBit)) CarIndicators::Write(lights, r.indicators);
  if (has(PlayerCarPacket::GearBit)) gear = r.gear;
  // This one bit covers three bools, so the shifting flag is taken even when the car has no
  // lights.
  if (has(PlayerCarPacket::Lights)) {
    if (lights) {
      lights->lowBeamHeadlights = r.lowBeam;
      lights->highBeamHeadlights = r.highBeam;
    }
    changingGear = r.shifting;
  }
  if (has(PlayerCarPacket::Position)) networkPlayerPos = r.body.position;
  if (has(PlayerCarPacket::Rotation)) networkPlayerRot = r.body.rotation;
  if (auto bit = packet_->VelocityBit(); bit && has(*bit)) networkVelocity = r.body.velocity;
  if (auto bit = packet_->AngularVelocityBit(); bit && has(*bit)) networkAngularVelocity = r.body.angularVelocity;
}

void CarNetplaySync::FixedUpdate() {
  if (!net::NetworkClient::IsConnectedAndReady() || !carController) return;
  net::NetworkView* view = networkView();
  // Update and OnCollisionEnter rely on this value. A car without a view counts as a copy.
  isMine = view && view->IsMine();
  ApplyControlMode();
  if (isMine || !InRoom()) return;
  FollowTarget(engine::Time::fixedDeltaTime(), Now());
  FeedInputs();
}

// Asks the follower for one step and carries it out on the body; without a body there is nothing
// to move.
void CarNetplaySync::FollowTarget(float dt, const ClockNow& now) {
  if (!rb) return;
  BodyState body{rb->position(), rb->rotation(), rb->velocity(), rb->angularVelocity()};
  auto step = follower.Step(body, rb->isKinematic(), dt, now);
  switch (step.action) {
    case CarSnapshotFollower::Action::None:
      return;
    // A kinematic body is moved through the physics engine and takes no velocities.
    case CarSnapshotFollower::Action::MoveKinematic:
      rb->MovePosition(step.body.position);
      rb->MoveRotation(step.body.rotation);
      return;
    // A snap moves the transform as well as the body, then shares the body writes with Correct.
    case CarSnapshotFollower::Action::Snap:
      transform()->SetPosition(step.body.position);
      transform()->SetRotation(step.body.rotation);
      [[fallthrough]];
    case CarSnapshotFollower::Action::Correct:
      rb->SetPosition(step.body.position);
      rb->SetRotation(step.body.rotation);
      // The velocities are set with the pose, so physics carries the body on in the right
      // direction until the next step.
      rb->SetVelocity(step.body.velocity);
      rb->SetAngularVelocity(step.body.angularVelocity);
      return;
  }
}

// Repeats the last received inputs at each physics step, so the copy's controls hold between
// packets. Bytes scale to 0..1, so a throttle of 51 becomes 0.2; steering also goes through
// ToSteer_11.
void CarNetplaySync::FeedInputs() {
  if (auto* input = carController->InputComponent()) {
    networkInputs_.throttleInput = gasInput.value / 255.0f;
    networkInputs_.steerInput = ToSteer_11(steerInput.value / 255.0f);
    networkInputs_.brakeInput = brakeInput.value / 255.0f;
    networkInputs_.handbrakeInput = handbrakeInput.value / 255.0f;
    input->OverrideInputs(networkInputs_);
  }
  if (auto* gearbox = carController->Gearbox()) {
    // Uses the ratio count of the local gearbox, which bounds the index whatever the peer sent.
    ReceivedGear g = UnpackGear(gear, static_cast<int>(gearbox->gearRatios.size()));
    gearbox->currentGear = g.currentGear;
    gearbox->gearState = static_cast<engine::vehicle::VehicleGearbox::GearState>(g.state);
    gearbox->shiftingNow = changingGear;
    gearbox->gearInput = g.gearInput;
  }
}

// Tells the follower when this copy is hit by the car that the local player owns. Contacts with
// scenery or between two copies are ignored.
void CarNetplaySync::OnCollisionEnter(const engine::Collision& collision) {
  if (isMine) return;
  engine::GameObject* other = collision.gameObject();
  // Searches the parents too, since the object hit may be a child of the car.
  auto* otherSync = other ? other->GetComponentInParent<CarNetplaySync>() : nullptr;
  if (!otherSync) return;
  net::NetworkView* view = otherSync->networkView();
  if (view && view->IsMine()) follower.OnLocalCarContact(static_cast<double>(engine::Time::fixedTime()));
}

// Sends the current pose, so the car must already stand at its new place when this is called.
void CarNetplaySync::Teleport() {
  net::NetworkView* view = networkView();
  if (view) {
    view->Rpc("TeleportCar_RPC", net::RpcTarget::Others,
              {transform()->position(), transform()->rotation(), rb ? rb->velocity() : Vector3::zero()});
  }
  // Sent on this machine even without a view, and no receiver is required.
  gameObject()->SendMessage("Respawned", {}, engine::SendMessageOptions::DontRequireReceiver);
}
