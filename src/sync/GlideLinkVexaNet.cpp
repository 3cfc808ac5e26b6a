// GlideLinkVexa's ties to the multiplayer client: its engine hooks, the view's stream, its
// remote calls and the owner's teleport announcements.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "sync/GlideLinkVexa.h"

namespace net = engine::net;
using engine::Quaternion;
using engine::Vector3;

// Connects the car to the multiplayer client and leaves buffering and replay to other methods.
// Frame and physics hooks feed one Tick, which tells RunUpdate whether this player owns the car.
// Ordinary states travel through the serialisation hook, written by the owner and handed to
// ReadTick elsewhere, while jumps and buffer clears travel as remote calls. A teleport carries the
// owner's localTime along with the pose, and a newcomer to the room gets one from the owner as a
// starting pose.
int GlideLinkVexa::SerializationRate() { return net::NetworkClient::SerializationRate(); }

// Each handler checks its arguments and the sender's role before acting; a call that fails the
// check is dropped silently and changes nothing.
void GlideLinkVexa::DeclareRemoteCalls() {
  OnRpc("RpcTeleport", [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
    const auto* position = net::ArgAs<Vector3>(args, 0);
    const auto* euler = net::ArgAs<Vector3>(args, 1);
    const auto* time = net::ArgAs<float>(args, 3);
    // The scale in slot 2 must have the right type but is not passed on, so senders still have to
    // supply it to keep the time in slot 3.
    if (!position || !euler || !net::ArgAs<Vector3>(args, 2) || !time || !info.FromController()) return;
    OnRpcTeleport(*position, *euler, *time);
  });
  OnRpc("RpcClearBuffer", [this](const net::NetworkArgs&, const net::NetworkMessageInfo& info) {
    if (info.FromController()) OnRpcClearBuffer();
  });
  OnRpc("RpcNonServerOwnedTeleportFromServer", [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
    const auto* position = net::ArgAs<Vector3>(args, 0);
    const auto* euler = net::ArgAs<Vector3>(args, 1);
    const auto* scale = net::ArgAs<Vector3>(args, 2);
    net::NetworkView* view = networkView();
    // The call goes out to every other player, so the IsMine test leaves the owner as the one who
    // acts. That owner moves its car and then announces the teleport itself, which keeps the owner
    // the source of poses.
    if (!position || !euler || !scale || !view || !info.FromMaster() || !view->IsMine()) return;
    setPosition(*position, true);
    setRotation(Quaternion::Euler(*euler), true);
    setScale(*scale);
    teleportOwnedObjectFromOwner();
  });
}

bool GlideLinkVexa::IsOwner() const {
  net::NetworkView* view = networkView();
  return view && view->IsMine();
}

void GlideLinkVexa::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  // The returned handle must be kept, as OnDisable uses it to unsubscribe; otherwise enabling
  // again would add a second handler.
  sceneLoadedHandler_ = engine::SceneManager::sceneLoaded.AddHandler(this, [this](engine::Scene, engine::LoadSceneMode) {
    if (automaticallyResetTime) resetLocalTime();
  });
  net::NetworkView* view = networkView();
  if (view && view->IsMine() && view->ViewID() > 0) teleportOwnedObjectFromOwner();
}

void GlideLinkVexa::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  engine::SceneManager::sceneLoaded.RemoveHandler(sceneLoadedHandler_);
}

void GlideLinkVexa::Update() {
  // Ownership is polled every frame, even when the transform is updated per physics step.
  WatchOwner();
  if (whenToUpdateTransform == WhenToUpdateTransform::PerFrame) Tick(engine::Time::deltaTime());
}

void GlideLinkVexa::FixedUpdate() {
  if (whenToUpdateTransform == WhenToUpdateTransform::PerPhysicsStep) Tick(engine::Time::fixedDeltaTime());
}

void GlideLinkVexa::Tick(float dt) {
  net::NetworkView* view = networkView();
  bool owner = IsOwner();
  // With fixed ownership, a car owned elsewhere is switched to external control so that local
  // driver input doesn't compete with replayed input. Under other ownership options these flags
  // are left untouched here.
  if (view && view->ownershipTransfer == net::OwnershipOption::Fixed) {
    if (auto* c = CarController()) {
      c->externalControl = !owner;
      if (auto* input = c->InputComponent()) input->overridePlayerInputs = input->overrideExternalInputs = !owner;
    }
  }
  RunUpdate(dt, owner);
}

void GlideLinkVexa::OnNetworkSerialize(net::NetworkStream& stream, const net::NetworkMessageInfo&) {
  if (stream.IsWriting()) {
    bool follows = WriteTick(writeBuffer_);
    // The bool goes first and the bytes follow only when it is true. The reading side below relies
    // on this order, so change both together.
    stream.SendNext(follows);
    if (follows) stream.SendNext(writeBuffer_);
    return;
  }
  const bool* follows = stream.ReceiveNextAs<bool>();
  if (!follows || !*follows) return;
  const auto* bytes = stream.ReceiveNextAs<std::vector<uint8_t>>();
  if (!bytes) return;
  ReadTick(*bytes, IsOwner());
}

void GlideLinkVexa::teleportOwnedObjectFromOwner() {
  if (!net::NetworkClient::IsConnected()) return;
  if (!IsOwner()) {
    engine::Debug::LogWarning("Should only call teleportOwnedObjectFromOwner() on owned objects.");
    return;
  }
  // The pose is stored before anything is sent, so the latestTeleportedFrom values already match
  // what the other players are told.
  StoreTeleportPose();
  gameObject()->SendMessage("RespawnedNonRPC", {}, engine::SendMessageOptions::DontRequireReceiver);
  if (net::NetworkView* view = networkView())
    view->Rpc("RpcTeleport", net::RpcTarget::Others,
              {getPosition(), getRotation().eulerAngles(), getScale(), localTime});
}

void GlideLinkVexa::teleportAnyObject(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  if (!net::NetworkClient::IsConnected()) return;
  if (IsOwner()) {
    setPosition(position, true);
    setRotation(rotation, true);
    setScale(scale);
    teleportOwnedObjectFromOwner();
  } else if (net::NetworkView* view = networkView()) {
    // A player who doesn't own the car can't move it directly, so the request goes out to the
    // others. The handler accepts it only from the master client, so a request from another player
    // has no effect.
    view->Rpc("RpcNonServerOwnedTeleportFromServer", net::RpcTarget::Others, {position, rotation.eulerAngles(), scale});
  }
}

void GlideLinkVexa::clearBuffer() {
  if (net::NetworkView* view = networkView()) view->Rpc("RpcClearBuffer", net::RpcTarget::All);
}

void GlideLinkVexa::SetInvisible() {
  gameObject()->SendMessage("Respawned", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void GlideLinkVexa::SetInvisibleNonRPC() {
  gameObject()->SendMessage("RespawnedNonRPC", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void GlideLinkVexa::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  net::NetworkView* view = networkView();
  if (!view || !IsOwner()) return;
  // Addressed to the joining player alone; the others already follow the car and get no extra
  // teleport.
  view->Rpc("RpcTeleport", player, {getPosition(), getRotation().eulerAngles(), getScale(), localTime});
}

void GlideLinkVexa::WatchOwner() {
  net::NetworkView* view = networkView();
  int ownerNow = view ? view->OwnerActorNr() : 0;
  if (ownerNow == lastOwnerSeen_) return;
  int previous = lastOwnerSeen_;
  lastOwnerSeen_ = ownerNow;
  // The first owner seen after 0 is recorded without a report: going from 0 to 3 is silent, while
  // 3 to 5 calls OnOwnerChange(5, 3).
  if (previous != 0) OnOwnerChange(ownerNow, previous);
}

void GlideLinkVexa::OnOwnerChange(int newOwner, int /*previousOwner*/) {
  auto local = net::NetworkClient::LocalPlayer();
  if (!isSmoothingAuthorityChanges || !local || newOwner != local->ActorNumber() || !stateBuffer[0]) return;
  // Cycles through 1 to 127 and never yields 0, so two successive changes always differ: 126, 127,
  // 1, 2.
  ownerChangeIndicator = ownerChangeIndicator >= 127 ? 1 : ownerChangeIndicator + 1;
  const StateVexa& newest = *stateBuffer[0];
  if (auto* body = Body()) {
    body->SetVelocity(newest.velocity);
    // States carry degrees per second; the body turns in radians.
    body->SetAngularVelocity(newest.angularVelocity * 0.017453292f);
  }
  // Sent to all players, this one included, and only after the velocities were taken from the
  // newest state.
  clearBuffer();
}
