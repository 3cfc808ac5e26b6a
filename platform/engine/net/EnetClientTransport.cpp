/*
 * Carries the messages of this process's clients to the service over ENet, with one peer per
 * connection id. Send opens a link on a connection's first message and holds messages back until
 * that link is up; Deliver pumps the host, turns its events into messages and hands over all that
 * has gathered in arrived_. Failed and lost links join the same queue as Disconnected messages, so
 * a client learns of them only through Deliver. Without a host, messages between local clients
 * still pass, and a send that would open a link ends in ConnectFailed.
 */
#include "engine/net/EnetClientTransport.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <enet/enet.h>

#include "engine/core/Debug.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/NetMessageCodec.h"

namespace engine::net {
namespace {

bool IsConnect(NetOp op) { return op == NetOp::ConnectNameServer || op == NetOp::ConnectMaster; }

// The service's clock plus half the round trip, wrapped as the clock wraps.
int32_t Advanced(int32_t timestamp, double seconds) {
  // Multiplying seconds by 500 gives half the round trip in milliseconds: asked at 10.0 and
  // answered at 10.2 adds 100. The bounds keep the addition between 0 and 30000.
  const auto ms = static_cast<int64_t>(std::nearbyint(std::fmax(0.0, std::fmin(seconds, 60.0)) * 500.0));
  // Unsigned addition wraps where signed addition would overflow: 2147483647 plus 1 becomes
  // -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint32_t>(timestamp) + static_cast<uint32_t>(ms)));
}

}  // namespace

EnetClientTransport::EnetClientTransport(const EnetClientOptions& options)
    : address_(options.host), port_(options.port), timeoutMs_(options.timeoutMs) {
  if (!EnetLibrary::Ready()) return;
  ENetAddress probe{};
  // The lookup result is thrown away; it only decides whether a host is made at all. Send resolves
  // the name again for each link it opens.
  if (enet_address_set_host(&probe, address_.c_str()) != 0) {
    Debug::LogError("[NetworkClient] Cannot find the service's host " + address_ + ".");
    return;
  }
  // A null address makes a host that takes no incoming connections. The 64 peer slots cap the
  // links; once they are used up, enet_host_connect returns null and Send reports ConnectFailed.
  host_ = enet_host_create(nullptr, 64, EnetLibrary::ChannelCount, 0, 0);
  if (host_) host_->maximumPacketSize = NetMessageCodec::MaxFrameBytes + 5;
}

EnetClientTransport::~EnetClientTransport() {
  if (!host_) return;
  for (auto& [id, link] : links_) enet_peer_disconnect_now(link.peer, EnetLibrary::ClosedOnPurpose);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

void EnetClientTransport::Send(NetMessage message, double now) {
  if (message.to != 0) {
    // Between clients of this process: it never leaves it.
    arrived_.push_back(std::move(message));
    return;
  }
  const int id = message.from;
  Link* link = links_.Find(id);
  if (!link) {
    if (message.op == NetOp::Disconnect) return;  // never opened: nothing to close
    ENetPeer* peer = nullptr;
    ENetAddress address{};
    if (host_ && enet_address_set_host(&address, address_.c_str()) == 0) {
      address.port = port_;
      peer = enet_host_connect(host_, &address, EnetLibrary::ChannelCount, 0);
    }
    // A missing host, a failed lookup and a lack of free peers all end here. The message itself is
    // dropped and the failure waits in the queue for Deliver.
    if (!peer) {
      NetMessage failed;
      failed.op = NetOp::Disconnected;
      failed.to = id;
      failed.cause = DisconnectCause::ConnectFailed;
      arrived_.push_back(std::move(failed));
      return;
    }
    link = &links_.Open(id, peer);
    EnetLibrary::SetTimeout(peer, timeoutMs_);
  }
  if (IsConnect(message.op)) link->askedAt = now;
  if (message.op == NetOp::Disconnect) {
    // On a link that is still connecting, the Disconnect is not sent, and the messages waiting
    // there vanish with the link.
    if (link->connected) Transmit(link->peer, message);
    return Close(id);
  }
  if (!link->connected) {
    link->waiting.push_back(std::move(message));
    return;
  }
  Transmit(link->peer, message);
}

void EnetClientTransport::Transmit(ENetPeer* peer, const NetMessage& message) {
  const auto frame = NetMessageCodec::Encode(message);
  ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), message.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  const auto channel = message.reliable ? EnetLibrary::ReliableChannel : EnetLibrary::UnreliableChannel;
  // ENet owns the packet only once the send succeeds; after a failure it must be destroyed here.
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetClientTransport::Close(int connection) {
  const Link* link = links_.Find(connection);
  if (!link) return;
  // Read before Take, which erases the link and leaves the pointer dangling.
  const bool connected = link->connected;
  ENetPeer* peer = links_.Take(connection);
  // Take has unbound the peer, so ENet's later disconnect event carries id 0 and the client hears
  // nothing of a close made on this side. An open link first sends what is queued; one still
  // connecting is reset at once.
  if (connected)
    enet_peer_disconnect_later(peer, EnetLibrary::ClosedOnPurpose);
  else
    enet_peer_reset(peer);
}

void EnetClientTransport::Forget(int connection) { Close(connection); }

std::vector<NetMessage> EnetClientTransport::Deliver(double now) {
  if (!host_) return std::exchange(arrived_, {});
  // enet_host_service can return an event before it sends anything, so queued packets are pushed
  // out first.
  enet_host_flush(host_);
  ENetEvent event;
  while (enet_host_service(host_, &event, 0) > 0) {
    const int id = EnetLibrary::ConnectionOf(event.peer);
    Link* link = links_.Find(id);
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (!link) break;
        link->connected = true;
        links_.Heard(id);
        // Sent in the order they were queued, before any later Send can use the link directly.
        for (const auto& waiting : link->waiting) Transmit(event.peer, waiting);
        link->waiting.clear();
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (link) {
          links_.Heard(id);
          Receive(*link, id, event.packet->data, event.packet->dataLength, now);
        }
        // The packet belongs to the receiver, also when its link is gone. Its data is valid only
        // up to here.
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        if (!link) break;
        NetMessage gone;
        gone.op = NetOp::Disconnected;
        gone.to = id;
        // The order of the tests matters: a link that never came up is ConnectFailed whatever
        // reason the event carries. This must also be read before Take erases the link.
        gone.cause = !link->connected                              ? DisconnectCause::ConnectFailed
                     : event.data == EnetLibrary::ClosedOnPurpose ? DisconnectCause::ServerLogic
                                                                   : DisconnectCause::ClientTimeout;
        links_.Take(id);
        arrived_.push_back(std::move(gone));
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // The socket library's own give-up waits for its backed-off resends; silence is what counts.
  for (int connection : links_.DropSilent(timeoutMs_)) {
    NetMessage gone;
    gone.op = NetOp::Disconnected;
    gone.to = connection;
    gone.cause = DisconnectCause::ClientTimeout;
    arrived_.push_back(std::move(gone));
  }
  return std::exchange(arrived_, {});
}

void EnetClientTransport::Receive(Link& link, int connection, const uint8_t* data, std::size_t size, double now) {
  auto message = NetMessageCodec::Decode({data, size});
  if (!message) {
    // Every refused frame is counted, but only the first is logged, so a stream of bad frames
    // cannot flood the log.
    if (refused_++ == 0) Debug::LogWarning("[NetworkClient] Refused a malformed frame from the service.");
    return;
  }
  message->from = 0;
  message->to = connection;
  if ((message->op == NetOp::NameServerReady || message->op == NetOp::MasterReady) && link.askedAt >= 0) {
    if (clock_) clock_(Advanced(message->timestamp, now - link.askedAt));
    // Each connect request sets the clock at most once; a further ready message finds -1 and is
    // only passed on.
    link.askedAt = -1;
  }
  arrived_.push_back(std::move(*message));
}

}  // namespace engine::net
