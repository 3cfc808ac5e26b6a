/*
 * Listens on an ENet host and turns each accepted peer into a numbered connection whose frames
 * become messages to id 0, the service. Deliver and Wait both feed host events through Handle into
 * arrived_, but only Deliver hands that queue out. Departures, whether ENet reports them or
 * silence reveals them, join the queue as Disconnect messages. Closing from this side unbinds the
 * peer first, so it yields no such message.
 */
#include "engine/net/EnetServiceTransport.h"

#include <cstdint>
#include <utility>

#include <enet/enet.h>

#include "engine/core/Debug.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/NetMessageCodec.h"

namespace engine::net {

EnetServiceTransport::EnetServiceTransport(const EnetServiceOptions& options, std::function<int()> attach)
    : playerTimeoutMs_(options.playerTimeoutMs), attach_(std::move(attach)) {
  // Each early return leaves host_ null, which IsOpen reports. Messages to id 0 still pass through
  // Send and Deliver then.
  if (!EnetLibrary::Ready()) return;
  ENetAddress address{};
  // Takes a numeric address only; no name lookup is made.
  if (enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0) {
    Debug::LogError("[NetworkService] Not an address to listen on: " + options.bindAddress);
    return;
  }
  address.port = options.port;
  host_ = enet_host_create(&address, static_cast<size_t>(options.maxClients), EnetLibrary::ChannelCount, 0, 0);
  if (!host_) return;
  host_->maximumPacketSize = NetMessageCodec::MaxFrameBytes + 5;
  ENetAddress bound{};
  // With port 0 the system chooses, so the real port is read back from the socket; the configured
  // one stands in if that fails.
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : options.port;
}

EnetServiceTransport::~EnetServiceTransport() {
  if (!host_) return;
  for (auto& [id, link] : links_) enet_peer_disconnect_now(link.peer, EnetLibrary::ClosedOnPurpose);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

void EnetServiceTransport::Send(NetMessage message, double) {
  // Messages for the service itself skip encoding and go straight to the queue.
  if (message.to == 0) {
    arrived_.push_back(std::move(message));
    return;
  }
  EnetLink* link = links_.Find(message.to);
  if (!link) return;  // gone already: nothing more reaches it
  const auto frame = NetMessageCodec::Encode(message);
  ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), message.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  const auto channel = message.reliable ? EnetLibrary::ReliableChannel : EnetLibrary::UnreliableChannel;
  // A packet that ENet did not accept still belongs to this side and must be destroyed.
  if (enet_peer_send(link->peer, channel, packet) != 0) enet_packet_destroy(packet);
  // The service's last word: the link closes once it is through.
  if (message.op == NetOp::Disconnected) Close(message.to);
}

void EnetServiceTransport::Close(int connection) {
  // A second Close finds no link and does nothing. The delayed disconnect lets packets already
  // queued, such as a final Disconnected, leave first.
  if (ENetPeer* peer = links_.Take(connection)) enet_peer_disconnect_later(peer, EnetLibrary::ClosedOnPurpose);
}

void EnetServiceTransport::Forget(int connection) { Close(connection); }

void EnetServiceTransport::Flush() {
  if (host_) enet_host_flush(host_);
}

std::vector<NetMessage> EnetServiceTransport::Deliver(double) {
  if (!host_) return std::exchange(arrived_, {});
  ENetEvent event;
  while (enet_host_service(host_, &event, 0) > 0) Handle(event);
  // Runs after the event loop, so messages just taken in count as signs of life and a dropped
  // client's Disconnect follows everything received from it.
  DropSilent();
  return std::exchange(arrived_, {});
}

void EnetServiceTransport::DropSilent() {
  // The socket library's own give-up waits for its backed-off resends, which after a stall can
  // take far longer than the player time-out; silence is what the time-out is about.
  for (int connection : links_.DropSilent(playerTimeoutMs_)) {
    NetMessage bye;
    bye.op = NetOp::Disconnect;
    bye.from = connection;
    arrived_.push_back(std::move(bye));
  }
}

void EnetServiceTransport::Wait(int ms) {
  if (!host_) return;
  ENetEvent event;
  // Handles at most one event; others stay with the host for the next call. A zero or negative ms
  // does not wait.
  if (enet_host_service(host_, &event, static_cast<enet_uint32>(ms > 0 ? ms : 0)) > 0) Handle(event);
}

void EnetServiceTransport::Handle(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const int id = attach_ ? attach_() : 0;
      // Id 0 marks a peer without a connection, so only positive ids can be bound. A missing
      // attach callback refuses everyone.
      if (id <= 0) {
        enet_peer_disconnect_now(event.peer, EnetLibrary::ClosedOnPurpose);
        return;
      }
      links_.Open(id, event.peer);
      EnetLibrary::SetTimeout(event.peer, playerTimeoutMs_);
      return;
    }
    case ENET_EVENT_TYPE_RECEIVE:
      Receive(event.peer, event.packet->data, event.packet->dataLength);
      enet_packet_destroy(event.packet);
      return;
    case ENET_EVENT_TYPE_DISCONNECT: {
      const int id = EnetLibrary::ConnectionOf(event.peer);
      // ENet reuses its peer slots, so the old id must not stay on one.
      EnetLibrary::Bind(event.peer, 0);
      // Id 0 means this side had already closed the link, so no Disconnect is queued for it.
      if (id == 0 || !links_.Take(id)) return;
      // What it sent before it went is handled first; then it leaves as a disconnect would.
      NetMessage bye;
      bye.op = NetOp::Disconnect;
      bye.from = id;
      arrived_.push_back(std::move(bye));
      return;
    }
    case ENET_EVENT_TYPE_NONE:
      return;
  }
}

void EnetServiceTransport::Receive(ENetPeer* peer, const uint8_t* data, std::size_t size) {
  const int id = EnetLibrary::ConnectionOf(peer);
  if (id == 0) return;  // closed by the service: its late frames count for nothing
  // Comes before decoding, so even a malformed frame shows that the client is alive.
  links_.Heard(id);
  auto message = NetMessageCodec::Decode({data, size});
  if (!message) {
    ++refused_;
    // The warning appears once per connection, while both counters go on counting.
    if (refusedFrom_[id]++ == 0)
      Debug::LogWarning("[NetworkService] Refused a malformed frame from connection " + std::to_string(id) + ".");
    return;
  }
  // The sender is the connection the frame came on, never what the frame claims.
  message->from = id;
  message->to = 0;
  arrived_.push_back(std::move(*message));
}

int EnetServiceTransport::RefusedFrom(int connection) const {
  // Uses find so that asking adds no entry. Counts stay after a connection closes and can still be
  // read.
  auto it = refusedFrom_.find(connection);
  return it == refusedFrom_.end() ? 0 : it->second;
}

}  // namespace engine::net
