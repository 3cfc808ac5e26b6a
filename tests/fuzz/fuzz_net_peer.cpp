// Feeds arbitrary bytes, as another player would send them, through the multiplayer client's
// readers: property tables, call arguments, event contents, stream states and instantiations.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Debug.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkService.h"
#include "engine/net/WireReader.h"

namespace {

using engine::net::NetOp;

engine::net::NetworkPeer& PeerInRoom() {
  static engine::net::NetworkPeer* peer = [] {
    auto& p = engine::net::NetworkClient::Peer();
    p.ConnectToRegion("eu");
    auto& service = engine::net::NetworkService::Instance();
    service.Pump();
    p.CreateRoom("fuzz", {});
    service.Pump();
    return &p;
  }();
  return *peer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  if (size == 0) return 0;
  std::span<const std::uint8_t> bytes(data + 1, size - 1);
  (void)engine::net::WireReader::Values(bytes);
  (void)engine::net::WireReader::Table(bytes);

  static constexpr NetOp ops[] = {NetOp::Rpc, NetOp::Event, NetOp::Serialize, NetOp::Instantiate,
                                  NetOp::RoomProperties, NetOp::PlayerProperties, NetOp::PlayerEntered};
  auto& peer = PeerInRoom();
  engine::net::NetMessage message;
  message.op = ops[data[0] % std::size(ops)];
  message.to = peer.ConnectionId();
  message.actor = 2 + data[0] / 32;
  message.number = message.op == NetOp::Instantiate ? message.actor * 1000 + 1 : data[0];
  message.extra = 1;
  message.target = message.op == NetOp::PlayerProperties ? 1 : data[0];
  message.text = "Honk";
  message.payload.assign(bytes.begin(), bytes.end());
  if (message.op == NetOp::PlayerEntered) message.members.push_back({message.actor, "", false, message.payload});
  peer.Receive(message);
  // Forget what was built, so the next input starts from the same room.
  if (message.op == NetOp::Instantiate) peer.Receive({.to = peer.ConnectionId(), .op = NetOp::Destroy, .number = message.number});
  return 0;
}
