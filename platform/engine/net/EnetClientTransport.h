#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/EnetLinkTable.h"
#include "engine/net/Transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine::net {

/// Where the client finds the service.
struct EnetClientOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  /// A service that answers nothing for this long has gone (ms).
  int timeoutMs = 10000;
};

/// The clients' side of the socket transport: each client connection of this process gets a
/// link of its own to the service, opened by its first message. A link that closes reaches its
/// client as a Disconnected message: the service stopped answering (ClientTimeout), closed it
/// (ServerLogic), or could never be reached (ConnectFailed).
class EnetClientTransport : public Transport {
 public:
  explicit EnetClientTransport(const EnetClientOptions& options);
  ~EnetClientTransport() override;
  EnetClientTransport(const EnetClientTransport&) = delete;
  EnetClientTransport& operator=(const EnetClientTransport&) = delete;

  /// The socket is open and the service's address was understood.
  bool IsOpen() const { return host_ != nullptr; }

  /// Called with the service's clock, as it reads on arrival, when a connect is answered.
  void SetClockListener(std::function<void(int32_t serverTimestamp)> listener) { clock_ = std::move(listener); }

  void Send(NetMessage message, double now) override;
  /// Also sends what was queued and takes in what arrived.
  std::vector<NetMessage> Deliver(double now) override;
  void Forget(int connection) override;

  /// Links open or opening.
  int Links() const { return links_.Size(); }
  /// Frames from the service that did not decode, dropped.
  int Refused() const { return refused_; }

 private:
  struct Link : EnetLink {
    bool connected = false;
    std::vector<NetMessage> waiting;
    /// When the last connect request left (s), to halve the round trip for the clock.
    double askedAt = -1;
  };

  void Transmit(_ENetPeer* peer, const NetMessage& message);
  void Receive(Link& link, int connection, const uint8_t* data, std::size_t size, double now);
  void Close(int connection);

  _ENetHost* host_ = nullptr;
  std::string address_;
  uint16_t port_ = 0;
  int timeoutMs_ = 0;
  std::function<void(int32_t)> clock_;
  EnetLinkTable<Link> links_;
  std::vector<NetMessage> arrived_;
  int refused_ = 0;
};

}  // namespace engine::net
