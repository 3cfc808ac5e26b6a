/*
 * Sends a car's pose and velocities from its owner and makes the copies follow them. On a copy,
 * OnNetworkSerialize parses and checks a packet, ApplyReceived stores the targets and sets the
 * velocities, and ReceiveChecks jumps if the gap is too large; FixedUpdate then closes what
 * remains step by step. Start creates the packet, and until then serialization does nothing. The
 * teleport RPC sets the pose directly, past the packet.
 */
#include "sync/RigidbodyNetplaySync.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "sync/ObservedView.h"
#include "sync/PacketWarning.h"
#include "sync/QuaternionSyncItem.h"

using engine::Quaternion;
using engine::Vector3;
namespace net = engine::net;

namespace {

PacketWarning& Warning() {
  static PacketWarning warning("[RigidbodyNetplaySync] ");
  return warning;
}

}  // namespace

void RigidbodyNetplaySync::Awake() {
  // The traffic car's teleport carries a pose only; anything else is not meant for it.
  OnRpc("TeleportCar_RPC", [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
    const auto* pos = net::ArgAs<Vector3>(args, 0);
    const auto* rot = net::ArgAs<Quaternion>(args, 1);
    if (!pos || !rot || args.size() != 2 || !info.FromController()) return;
    // A NaN pose never snaps back: the copy would keep it for good.
    if (!BodyState::FiniteParts({*pos, *rot, {}, {}}, true, true, false, false)) return;
    if (rb) {
      rb->SetPosition(*pos);
      rb->SetRotation(*rot);
    }
    transform()->SetPosition(*pos);
    transform()->SetRotation(*rot);
  });
}

void RigidbodyNetplaySync::Start() {
  net::NetworkView* view = networkView();
  if (view) {
    ObservedView::Observe(*view, *this, net::ViewSynchronization::UnreliableOnChange);
  }
  // The targets start at the car's own pose, so smoothing before the first packet does not pull it
  // elsewhere.
  networkPlayerPos = transform()->position();
  networkPlayerRot = transform()->rotation();
  networkVelocity = networkAngularVelocity = Vector3::zero();
  packet_ = std::make_unique<TrafficCarPacket>(synchronizeVelocity, synchronizeAngularVelocity);
  packet_->received = {networkPlayerPos, networkPlayerRot, {}, {}};
  // Appends the view's ID: a car named "Car" with ID 12 becomes "Car12".
  if (view) gameObject()->SetName(gameObject()->name() + std::to_string(view->ViewID()));
}

void RigidbodyNetplaySync::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>&) {
  // A car at a steady speed would otherwise reach the newcomer without its velocity.
  net::NetworkView* view = networkView();
  if (packet_ && view && view->IsMine()) packet_->packet.forceSendValues = true;
}

void RigidbodyNetplaySync::OnNetworkSerialize(net::NetworkStream& stream, const net::NetworkMessageInfo&) {
  if (!packet_) return;
  if (stream.IsWriting()) {
    packet_->current = {transform()->position(), transform()->rotation(), rb ? rb->velocity() : Vector3::zero(),
                        rb ? rb->angularVelocity() : Vector3::zero()};
    std::vector<uint8_t> buffer;
    ByteWriter writer(buffer);
    // When Send returns false, nothing is put in the stream for this tick.
    if (packet_->Send(writer)) stream.SendNext(std::move(buffer));
    return;
  }
  const auto* bytes = stream.ReceiveNextAs<std::vector<uint8_t>>();
  if (!bytes) {
    Warning().Warn("Dropped a traffic state that is not a byte array.");
    return;
  }
  ByteReader reader(*bytes);
  if (!packet_->Receive(reader)) {
    Warning().Warn("Dropped a traffic state shorter than its mask announces.");
    return;
  }
  // An unregistered item counts as absent. The shift binds before the &: with mask 6 and bit 2, 6
  // >> 2 is 1, so the item is present.
  auto has = [this](std::optional<int> bit) { return bit && (packet_->receivedMask >> *bit & 1) != 0; };
  // Must run before ApplyReceived, so that a packet with a non-finite value changes neither the
  // targets nor the body. Only parts the mask announces are checked.
  if (!BodyState::FiniteParts(packet_->received, has(TrafficCarPacket::Position), has(TrafficCarPacket::Rotation),
                              has(packet_->VelocityBit()), has(packet_->AngularVelocityBit()))) {
    Warning().Warn("Dropped a traffic state with a value that is not a finite number.");
    return;
  }
  ApplyReceived(*packet_);
  ReceiveChecks();
}

void RigidbodyNetplaySync::ApplyReceived(const TrafficCarPacket& packet) {
  auto has = [&packet](int bit) { return (packet.receivedMask >> bit & 1) != 0; };
  // A kinematic body is not given the velocities; they are still stored, because ReceiveChecks
  // derives its limits from them.
  bool kinematic = rb && rb->isKinematic();
  if (has(TrafficCarPacket::Position)) {
    networkPlayerPos = packet.received.position;
    // Measured when a position arrives and kept until the next one; ReceiveChecks compares this
    // stored value. `angle` works the same way and also sets the turning speed in Smooth.
    distance = Vector3::Distance(transform()->position(), networkPlayerPos);
  }
  if (has(TrafficCarPacket::Rotation)) {
    networkPlayerRot = packet.received.rotation;
    angle = QuaternionSyncItem::AngleBetween(transform()->rotation(), networkPlayerRot);
  }
  if (auto bit = packet.VelocityBit(); bit && has(*bit)) {
    networkVelocity = packet.received.velocity;
    if (rb && !kinematic) rb->SetVelocity(networkVelocity);
  }
  if (auto bit = packet.AngularVelocityBit(); bit && has(*bit)) {
    networkAngularVelocity = packet.received.angularVelocity;
    if (rb && !kinematic) rb->SetAngularVelocity(networkAngularVelocity);
  }
}

void RigidbodyNetplaySync::ReceiveChecks() {
  if (!teleportEnabled) return;
  float speed = synchronizeVelocity ? networkVelocity.magnitude() : (rb ? rb->velocity().magnitude() : 0);
  // The allowed gap grows with speed: at 20 m/s and a factor of 1.5 it is 30 m. Below about 5.3
  // m/s the floor of 8 m applies.
  if (distance > std::max(speed * teleportDistanceFactor, 8.0f)) {
    transform()->SetPosition(networkPlayerPos);
    if (rb) rb->SetPosition(networkPlayerPos);
  }
  float spin = synchronizeAngularVelocity ? networkAngularVelocity.magnitude() : (rb ? rb->angularVelocity().magnitude() : 0);
  // With a body the angle is measured afresh from the body's rotation; without one, the value
  // stored by ApplyReceived serves.
  float a = rb ? QuaternionSyncItem::AngleBetween(rb->rotation(), networkPlayerRot) : angle;
  // Radians per second times the factor, as always: the limit is 80 degrees for any ordinary spin.
  if (std::max(spin * teleportAngleFactor, 80.0f) < a) {
    transform()->SetRotation(networkPlayerRot);
    if (rb) rb->SetRotation(networkPlayerRot);
  }
}

void RigidbodyNetplaySync::FixedUpdate() {
  if (!net::NetworkClient::IsConnectedAndReady()) return;
  net::NetworkView* view = networkView();
  isMine = view && view->IsMine();
  // Only copies in a room are smoothed; the owner's car is left to its own physics.
  if (isMine || !net::NetworkClient::InRoom()) return;
  Smooth(engine::Time::fixedDeltaTime(), net::NetworkClient::SerializationRate());
}

void RigidbodyNetplaySync::Smooth(float dt, int rate) {
  if (!rb) return;
  // Each step closes a fixed share of the remaining gap: with dt 0.02 the share is 0.04, so a 10 m
  // gap shrinks to 9.6 m.
  float f = std::clamp(2 * dt, 0.0f, 1.0f);
  rb->SetPosition(rb->position() + (networkPlayerPos - rb->position()) * f);
  float a = QuaternionSyncItem::AngleBetween(rb->rotation(), networkPlayerRot);
  // AngleBetween returns exactly 0 for nearly equal rotations. Snapping here also keeps the
  // division by `a` below from dividing by zero.
  if (a == 0) {
    rb->SetRotation(networkPlayerRot);
    return;
  }
  // A rate of 0 or less would make 1 / r meaningless, so it counts as 1.
  float r = static_cast<float>(std::max(rate, 1));
  // The largest turn for this step, in degrees, from the angle stored on arrival. With angle 30,
  // rate 10 and dt 0.02, a kinematic body may turn 0.7 * 30 * 10 * 0.02 = 4.2 degrees, any other
  // 30 * 0.1 * 0.2 / 0.02 = 30.
  float largest = rb->isKinematic() ? 0.7f * angle * r * dt : angle * (1 / r) * (2 / r) / dt;
  // Turns the degree limit into a Slerp fraction: 4.2 of 30 remaining degrees gives 0.14. The cap
  // at 1 prevents overshoot.
  rb->SetRotation(Quaternion::Slerp(rb->rotation(), networkPlayerRot, std::min(largest / a, 1.0f)));
}

void RigidbodyNetplaySync::Teleport() {
  // The arguments must stay position, then rotation, and exactly two: the handler in Awake drops
  // anything else.
  if (net::NetworkView* view = networkView())
    view->Rpc("TeleportCar_RPC", net::RpcTarget::Others, {transform()->position(), transform()->rotation()});
  gameObject()->SendMessage("Respawned", {}, engine::SendMessageOptions::DontRequireReceiver);
}
