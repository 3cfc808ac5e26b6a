#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/EnetLinkTable.h"
#include "engine/net/Transport.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace engine::net {

/// Where and how the service listens.
struct EnetServiceOptions {
  /// Loopback unless asked otherwise: the service is not open to the network by default.
  std::string bindAddress = "127.0.0.1";
  /// 0: a free port the system picks (Port() tells which).
  uint16_t port = 0;
  int maxClients = 1024;
  /// A client that answers nothing for this long is dropped (ms).
  int playerTimeoutMs = 10000;
};

/// The service's side of the socket transport. Every client connection becomes a service
/// connection; what a client sends is stamped with that connection, whatever its frame says.
/// A frame that does not decode is dropped and counted, and the connection carries on.
class EnetServiceTransport : public Transport {
 public:
  /// `attach` gives a new client its service connection id.
  EnetServiceTransport(const EnetServiceOptions& options, std::function<int()> attach);
  ~EnetServiceTransport() override;
  EnetServiceTransport(const EnetServiceTransport&) = delete;
  EnetServiceTransport& operator=(const EnetServiceTransport&) = delete;

  /// Bound and listening.
  bool IsOpen() const { return host_ != nullptr; }
  /// The port the service listens on.
  uint16_t Port() const { return port_; }

  void Send(NetMessage message, double now) override;
  /// Also sends what was queued and takes in what arrived. A client that left or stopped
  /// answering arrives as a Disconnect message from its connection, after everything it sent.
  std::vector<NetMessage> Deliver(double now) override;
  void Forget(int connection) override;

  /// Sends what is queued without waiting for the next Deliver.
  void Flush();
  /// Sends what is queued, then sleeps until something arrives or `ms` pass; what arrived
  /// waits for the next Deliver.
  void Wait(int ms);
  /// Client connections open now.
  int Connections() const { return links_.Size(); }
  /// Frames refused so far, in all and from one connection.
  int Refused() const { return refused_; }
  int RefusedFrom(int connection) const;

 private:
  void Handle(const _ENetEvent& event);
  void Receive(_ENetPeer* peer, const uint8_t* data, std::size_t size);
  void Close(int connection);
  void DropSilent();

  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  int playerTimeoutMs_ = 0;
  std::function<int()> attach_;
  EnetLinkTable<> links_;
  std::vector<NetMessage> arrived_;
  int refused_ = 0;
  std::map<int, int> refusedFrom_;
};

}  // namespace engine::net
