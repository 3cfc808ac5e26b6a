/*
 * Reads the command line into checked options, then runs the multiplayer service behind a UDP
 * socket. Open hands a socket transport to the NetworkService singleton and keeps only a raw
 * pointer to it. Each Step then waits for traffic, pumps the service, flushes, and prints what
 * changed since the step before. Close replaces the transport and clears the pointer; while the
 * pointer is null, before Open and after Close, Step does nothing and Address is empty.
 */
#include "ServiceHost.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Time.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/NetworkService.h"
#include "engine/text/LogText.h"

namespace net = engine::net;

namespace {

// std::stod stops at the first character it cannot use, so the count it read must equal the whole
// length: "50x" reads 50 from two of three characters and is refused. NaN would slip through both
// range tests, as it compares false with each limit, hence the finite test. Empty or overflowing
// text throws and ends as false; `out` changes only on success.
bool ParseNumber(const std::string& text, double low, double high, double& out) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value) || value < low || value > high) return false;
    out = value;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// A repeated option keeps its last value. Help does not end the loop, so an unfit option after it
// still makes the whole parse fail.
std::optional<ServiceOptions> ServiceOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  ServiceOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--port" && name != "--bind" && name != "--player-timeout") {
      error = "unknown option " + name + " (see --help)";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    double number = 0;
    if (name == "--bind") {
      options.bind = value;
    } else if (name == "--port") {
      // The value is read as a double, so "5e3" is accepted as 5000, while 80.5 is in range but
      // fails the floor test. After both tests the cast to uint16_t loses nothing.
      if (!ParseNumber(value, 0, 65535, number) || number != std::floor(number)) {
        error = "--port needs a whole number from 0 to 65535, not \"" + value + "\"";
        return std::nullopt;
      }
      options.port = static_cast<uint16_t>(number);
    } else {
      if (!ParseNumber(value, 0.5, 3600, number)) {
        error = "--player-timeout needs seconds from 0.5 to 3600, not \"" + value + "\"";
        return std::nullopt;
      }
      options.playerTimeout = number;
    }
  }
  return options;
}

std::string ServiceOptions::HelpText() {
  return "moonlane-service: the multiplayer service for moonlane clients (moonlane --service HOST:PORT).\n"
         "  --port N             the UDP port to listen on (default 5055; 0 picks a free one)\n"
         "  --bind ADDRESS       the address to listen on (default 127.0.0.1, this machine only)\n"
         "  --player-timeout S   drop a client that has answered nothing for S seconds (default 10)\n"
         "  --help               this text\n"
         "It prints a line for every room that opens or closes and the players it holds every 10 s;\n"
         "SIGINT or SIGTERM closes every client's link and ends it with status 0.\n";
}

bool ServiceHost::Open(const ServiceOptions& options, std::string& error) {
  // The service keeps its own time: the clients' clocks follow it.
  engine::Time::UseWallClock(true);
  auto& service = net::NetworkService::Instance();
  net::EnetServiceOptions listen;
  listen.bindAddress = options.bind;
  listen.port = options.port;
  // The range Parse allows, 0.5 to 3600 s, becomes 500 to 3600000 ms and fits an int.
  listen.playerTimeoutMs = static_cast<int>(std::nearbyint(options.playerTimeout * 1000));
  auto transport = std::make_unique<net::EnetServiceTransport>(listen, [] {
    return net::NetworkService::Instance().AttachRemote();
  });
  // Failing here leaves the service with the transport it had and `transport_` unset.
  if (!transport->IsOpen()) {
    error = "cannot listen on " + options.bind + ":" + std::to_string(options.port);
    return false;
  }
  bind_ = options.bind;
  // Taken before the move empties the unique_ptr. The service owns the transport from then on, so
  // this pointer holds only until the service is given another.
  transport_ = transport.get();
  service.SetTransport(std::move(transport));
  nextCount_ = engine::Time::realtimeSinceStartupAsDouble() + CountEvery;
  return true;
}

std::string ServiceHost::Address() const {
  return transport_ ? bind_ + ":" + std::to_string(transport_->Port()) : std::string();
}

void ServiceHost::Step(int waitMs) {
  if (!transport_) return;
  // Flushing comes after the pump so that answers to what just arrived need not sit through the
  // next step's wait.
  transport_->Wait(waitMs);
  net::NetworkService::Instance().Pump();
  transport_->Flush();
  ReportRooms();
  if (engine::Time::realtimeSinceStartupAsDouble() >= nextCount_) {
    // Counted on from the due time, not from now, so the reports do not drift: one due at 20 s and
    // printed at 20.004 s is followed by one at 30 s.
    nextCount_ += CountEvery;
    ReportPlayers();
  }
}

// Finds openings and closings by comparing two sets of region and name. A room that closes and
// opens again under the same name between two steps therefore prints nothing.
void ServiceHost::ReportRooms() {
  auto& service = net::NetworkService::Instance();
  std::set<std::pair<std::string, std::string>> now;
  for (const auto& region : service.Regions())
    for (auto& name : service.RoomNames(region.code)) now.insert({region.code, std::move(name)});
  // Room names are the players' own text.
  for (const auto& room : now)
    if (!rooms_.count(room))
      std::printf("Room opened: %s \"%s\".\n", room.first.c_str(), engine::text::EscapeForLog(room.second).c_str());
  for (const auto& room : rooms_)
    if (!now.count(room))
      std::printf("Room closed: %s \"%s\".\n", room.first.c_str(), engine::text::EscapeForLog(room.second).c_str());
  // ReportPlayers walks this set too, so Step has to call this method first.
  rooms_ = std::move(now);
}

void ServiceHost::ReportPlayers() {
  auto& service = net::NetworkService::Instance();
  int inRooms = 0;
  for (const auto& [region, name] : rooms_) inRooms += std::max(0, service.PlayerCount(region, name));
  std::printf("Players: %d connected, %d in %zu room%s.", transport_->Connections(), inRooms, rooms_.size(),
              rooms_.size() == 1 ? "" : "s");
  if (transport_->Refused() > 0) std::printf(" Frames refused: %d.", transport_->Refused());
  std::printf("\n");
}

void ServiceHost::Close() {
  // The transport's end tells every client the service closed on purpose.
  net::NetworkService::Instance().SetTransport(std::make_unique<net::InProcessTransport>());
  // Cleared because the swap above has taken the old transport from the service that owned it.
  transport_ = nullptr;
}
