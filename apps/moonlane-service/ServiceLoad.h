#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {
class EnetClientTransport;
struct NetMessage;
}  // namespace engine::net

/// What a load run asks for.
struct LoadOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 5055;
  int rooms = 8;
  int clientsPerRoom = 8;
  double seconds = 60;
  /// Car states each client sends a second: the race's stream rate.
  int rate = 15;
  /// The service's process id, to read its processor time; 0: not measured.
  int servicePid = 0;

  static std::optional<LoadOptions> Parse(const std::vector<std::string>& args, std::string& error);
};

/// Figures of one load run.
struct LoadFigures {
  double seconds = 0;
  long long sent = 0;      // messages the clients sent the service
  long long received = 0;  // messages the service passed on to the clients
  double p50Ms = 0, p99Ms = 0, maxMs = 0;
  long long reliableExpected = 0, reliableReceived = 0, reliableMissing = 0, reliableOutOfOrder = 0;
  /// Service processor time per message in and out (µs); negative when not measured.
  double cpuMicrosPerMessage = -1;
};

/// Rooms full of clients on one service, each streaming car states at the race's rate and a
/// numbered reliable call a second, all from this one process; prints what the service held.
class ServiceLoad {
 public:
  explicit ServiceLoad(const LoadOptions& options);
  ~ServiceLoad();

  /// Connects, fills the rooms, streams for the asked time; nothing when the rooms never filled.
  std::optional<LoadFigures> Run(std::string& error);
  static std::string Report(const LoadOptions& options, const LoadFigures& figures);

 private:
  struct Client;
  bool Settle(const std::function<bool()>& done, double seconds);
  void PumpAll();
  void Take(Client& client, const engine::net::NetMessage& message);

  LoadOptions options_;
  std::vector<std::unique_ptr<engine::net::EnetClientTransport>> transports_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<double> latenciesMs_;
  LoadFigures figures_;
  bool streaming_ = false;
};
