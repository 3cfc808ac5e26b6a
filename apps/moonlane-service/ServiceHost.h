#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/EnetServiceTransport.h"

/// What the service's command line asked for.
struct ServiceOptions {
  std::string bind = "127.0.0.1";
  /// 0: a free port, printed once bound.
  uint16_t port = 5055;
  /// How long a client may stay silent before the service drops it (s).
  double playerTimeout = 10;
  bool help = false;

  /// The options in `args`; nothing, with the reason in `error`, when one is unfit.
  static std::optional<ServiceOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
};

/// The multiplayer service as a process of its own: the service on the wall clock behind the
/// socket transport, printing each room that opens and closes and, every ten seconds, how many
/// players it holds.
class ServiceHost {
 public:
  /// Seconds between two player counts.
  static constexpr double CountEvery = 10;

  /// Binds; false, with the reason in `error`, when it cannot.
  bool Open(const ServiceOptions& options, std::string& error);
  /// The address and port it listens on, once open.
  std::string Address() const;
  /// Runs the service once, waiting up to `waitMs` for clients to send something first.
  void Step(int waitMs);
  /// Closes every client's link; each hears the service shut down.
  void Close();

 private:
  void ReportRooms();
  void ReportPlayers();

  engine::net::EnetServiceTransport* transport_ = nullptr;
  std::string bind_;
  std::set<std::pair<std::string, std::string>> rooms_;
  double nextCount_ = CountEvery;
};
