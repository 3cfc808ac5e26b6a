/*
 * Simulates rooms full of players against a running service and measures throughput, latency and
 * reliable delivery. Run takes the clients through connecting, making rooms, joining and
 * announcing a car, then streams messages on a schedule and sums up. Settle and the streaming loop
 * both call PumpAll, which hands each arrived message to Take; Take sets the client flags that the
 * set-up phases wait on and, while `streaming_` is set, adds to the figures. Everything runs on
 * one thread, so nothing arrives unless one of those loops is turning.
 */
#include "ServiceLoad.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "engine/net/EnetClientTransport.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RpcTarget.h"
#include "engine/net/WireWriter.h"

namespace net = engine::net;
using Clock = std::chrono::steady_clock;

namespace {

// The steady clock never jumps, so due times and the times given to the transports share one scale
// that only moves forward.
double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// Refuses trailing text as well as values out of range: "64a" reads 64 from two of three
// characters and fails. Empty or overflowing text throws and ends as false, with `out` untouched.
bool Whole(const std::string& text, long long low, long long high, long long& out) {
  try {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used != text.size() || value < low || value > high) return false;
    out = value;
    return true;
  } catch (...) {
    return false;
  }
}

// A car state's size on the wire, near what the race's stream sends.
constexpr std::size_t kStateBytes = 64;

// Lays out the payload: bytes 0 to 7 hold the time and 8 to 11 the sequence, lowest byte first,
// and the rest is zero filling. Sequence 258 is stored as 2, 1, 0, 0. GetTime and GetSequence must
// follow any change to this layout.
void PutTime(std::vector<uint8_t>& bytes, int64_t nanos, uint32_t sequence) {
  bytes.assign(kStateBytes, 0);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(nanos) >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<uint8_t>(sequence >> (8 * i));
}

// Does not check the length: Take compares it with kStateBytes before calling. Each byte is
// widened before the shift, since a plain int could not be shifted by up to 56 bits.
int64_t GetTime(const std::vector<uint8_t>& bytes) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return static_cast<int64_t>(u);
}

// Undoes the second half of PutTime: 2, 1, 0, 0 gives 2 + 256 = 258.
uint32_t GetSequence(const std::vector<uint8_t>& bytes) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[8 + i]) << (8 * i);
  return u;
}

// The process's processor time (s) from /proc; negative when it cannot be read.
double ProcessorSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!pid || !std::getline(stat, line)) return -1;
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double user = 0, system = 0;
  // Counting starts at 3 because the process id and the command name are already cut off. Fields
  // 14 and 15 are the user and system time.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::stod(field);
    if (i == 15) system = std::stod(field);
  }
  // Both times are in clock ticks: 150 and 50 ticks at 100 a second give 2 s.
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The player's properties as a client sends them on joining: none but its name.
std::vector<uint8_t> PlayerTable() {
  net::WireWriter writer;
  const std::string name = "Load";
  writer.WriteTable({}, &name);
  return writer.Take();
}

}  // namespace

// One simulated player. The transport and the link together identify it, as link numbers repeat
// from room to room.
struct ServiceLoad::Client {
  // Not owned: `transports_` keeps it alive.
  net::EnetClientTransport* transport = nullptr;
  // Counts from 1 within a room; the client on link 1 makes the room.
  int link = 0;
  int room = 0;
  // Given by the service on joining and 0 until then. The number of the client's car is worked out
  // from it.
  int actor = 0;
  bool onMaster = false;
  bool inRoom = false;
  double nextState = 0;
  double nextCall = 0;
  // Raised before each send, so the first message carries 1.
  uint32_t stateSequence = 0;
  uint32_t callSequence = 0;
  // The last reliable call seen from each other actor.
  std::map<int, uint32_t> lastCall;
};

// Walks the arguments in pairs. A known option with an unfit value fails its own condition and
// falls to the last branch, so "--rooms 65" gets the same message as an unknown name.
std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  LoadOptions options;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[i + 1];
    long long n = 0;
    if (name == "--service") {
      // The last colon splits the text, so a host may hold colons itself. Without any colon the
      // test stops before substr is reached. Port 0 is refused, as a client needs a real port to
      // connect to.
      const auto colon = value.rfind(':');
      if (colon == std::string::npos || !Whole(value.substr(colon + 1), 1, 65535, n)) {
        error = "--service needs HOST:PORT";
        return std::nullopt;
      }
      options.host = value.substr(0, colon);
      options.port = static_cast<uint16_t>(n);
    } else if (name == "--rooms" && Whole(value, 1, 64, n)) {
      options.rooms = static_cast<int>(n);
    } else if (name == "--clients" && Whole(value, 1, 16, n)) {
      options.clientsPerRoom = static_cast<int>(n);
    } else if (name == "--seconds" && Whole(value, 1, 600, n)) {
      options.seconds = static_cast<double>(n);
    } else if (name == "--rate" && Whole(value, 1, 100, n)) {
      options.rate = static_cast<int>(n);
    } else if (name == "--service-pid" && Whole(value, 1, 1LL << 30, n)) {
      options.servicePid = static_cast<int>(n);
    } else {
      error = "unknown option or unfit value: " + name + " " + value +
              " (--service HOST:PORT --rooms 1-64 --clients 1-16 --seconds 1-600 --rate 1-100 --service-pid PID)";
      return std::nullopt;
    }
  }
  return options;
}

// Only builds the sockets and clients; Run sends the first message. Eight rooms of eight make 8
// transports and 64 clients. The transports are held by pointer, so the clients' raw pointers stay
// good while the vector grows.
ServiceLoad::ServiceLoad(const LoadOptions& options) : options_(options) {
  for (int r = 0; r < options_.rooms; ++r) {
    // One socket per room: a room's clients share it, each on a link of its own.
    transports_.push_back(std::make_unique<net::EnetClientTransport>(
        net::EnetClientOptions{options_.host, options_.port, 10000}));
    for (int c = 0; c < options_.clientsPerRoom; ++c) {
      auto client = std::make_unique<Client>();
      client->transport = transports_.back().get();
      client->link = c + 1;
      client->room = r;
      clients_.push_back(std::move(client));
    }
  }
}

// Defined here because destroying the members needs the full Client and EnetClientTransport types,
// which the header only declares.
ServiceLoad::~ServiceLoad() = default;

// A message goes to the client that matches both its transport and its link; one that matches none
// is dropped.
void ServiceLoad::PumpAll() {
  const double now = Seconds(Clock::now());
  for (auto& transport : transports_) {
    auto arrived = transport->Deliver(now);
    for (const auto& message : arrived)
      for (auto& client : clients_)
        if (client->transport == transport.get() && client->link == message.to) Take(*client, message);
  }
}

// The flags set here are what Run's waits test. Kinds of message that a load run has no use for
// are ignored.
void ServiceLoad::Take(Client& client, const net::NetMessage& message) {
  switch (message.op) {
    case net::NetOp::MasterReady:
      client.onMaster = true;
      return;
    case net::NetOp::RoomJoined:
      client.inRoom = true;
      client.actor = message.actor;
      return;
    case net::NetOp::Serialize:
      // Leaves set-up traffic and foreign payloads out of the figures, and makes sure GetTime has
      // its bytes to read.
      if (!streaming_ || message.payload.size() != kStateBytes) return;
      ++figures_.received;
      // Sender and receiver read the same clock in the same process, so the difference needs no
      // correction: 3500000 ns is 3.5 ms. It includes the time a message waits for the next
      // PumpAll.
      latenciesMs_.push_back(static_cast<double>(Clock::now().time_since_epoch().count() - GetTime(message.payload)) / 1e6);
      return;
    case net::NetOp::Rpc: {
      if (!streaming_ || message.payload.size() != kStateBytes) return;
      ++figures_.received;
      ++figures_.reliableReceived;
      const uint32_t sequence = GetSequence(message.payload);
      // An actor not heard before starts at 0, so its first call must carry 1.
      auto [it, first] = client.lastCall.try_emplace(message.actor, 0);
      // Each call is compared with the one just before it, so a single swap counts more than once:
      // 1, 2, 4, 3, 5 counts three, for the 4, the 3 and the 5.
      if (sequence != it->second + 1) ++figures_.reliableOutOfOrder;
      it->second = sequence;
      return;
    }
    case net::NetOp::Disconnected:
      // A set-up wait that still needs this client then runs into its time limit instead of
      // passing on an old flag.
      client.onMaster = client.inRoom = false;
      return;
    default:
      return;
  }
}

// Keeps messages moving until `done` holds or the time is up. With a condition that is never true
// it serves as a pause during which arrivals are still taken.
bool ServiceLoad::Settle(const std::function<bool()>& done, double seconds) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < end) {
    PumpAll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The phases depend on each other: each waits for the service's answers before the next begins.
// Nothing clears the figures and latencies, so one object is meant for one run.
std::optional<LoadFigures> ServiceLoad::Run(std::string& error) {
  for (auto& t : transports_)
    if (!t->IsOpen()) {
      error = "cannot open a socket for " + options_.host;
      return std::nullopt;
    }
  const double start = Seconds(Clock::now());
  for (auto& client : clients_) {
    net::NetMessage connect;
    connect.op = net::NetOp::ConnectMaster;
    connect.from = client->link;
    connect.text = "eu";
    connect.detail = "load-" + std::to_string(client->room) + "-" + std::to_string(client->link);
    client->transport->Send(connect, start);
  }
  // Takes the flag as a member pointer, so one test serves both the connecting and the joining
  // wait.
  auto all = [this](bool Client::*flag) {
    return std::all_of(clients_.begin(), clients_.end(), [flag](const auto& c) { return (*c).*flag; });
  };
  if (!Settle([&] { return all(&Client::onMaster); }, 15)) {
    error = "the clients did not all reach the service at " + options_.host + ":" + std::to_string(options_.port);
    return std::nullopt;
  }
  // The first client of each room makes it; the others join once it is there.
  for (auto& client : clients_) {
    if (client->link != 1) continue;
    net::NetMessage create;
    create.op = net::NetOp::CreateRoom;
    create.from = 1;
    create.text = "Load " + std::to_string(client->room + 1);
    // Exactly the clients that will join, so the room is full once set-up is done.
    create.settings.maxPlayers = options_.clientsPerRoom;
    create.payload = PlayerTable();
    client->transport->Send(create, start);
  }
  // Clients on other links pass at once, as they have not asked to join yet.
  if (!Settle([&] { return std::all_of(clients_.begin(), clients_.end(), [](const auto& c) { return c->link != 1 || c->inRoom; }); }, 15)) {
    error = "the rooms were not made";
    return std::nullopt;
  }
  for (auto& client : clients_) {
    if (client->link == 1) continue;
    net::NetMessage join;
    join.op = net::NetOp::JoinRoom;
    join.from = client->link;
    // Must match the name the room was made under: room 0 is "Load 1" in both places.
    join.text = "Load " + std::to_string(client->room + 1);
    join.payload = PlayerTable();
    client->transport->Send(join, start);
  }
  if (!Settle([&] { return all(&Client::inRoom); }, 15)) {
    error = "the rooms did not fill";
    return std::nullopt;
  }
  for (auto& client : clients_) {
    net::NetMessage car;
    car.op = net::NetOp::Instantiate;
    car.from = client->link;
    // Built from the actor number, so it can only be known after joining, and it differs between
    // the clients of a room. The states and calls below use the same number.
    car.number = client->actor * net::NetworkView::ViewsPerActor + 1;
    car.text = "LoadCar";
    client->transport->Send(car, start);
  }
  // Gives the new cars time to go round before anything refers to them.
  Settle([] { return false; }, 0.5);

  // Set only now, so that set-up traffic is not measured.
  streaming_ = true;
  const double cpuBefore = ProcessorSeconds(options_.servicePid);
  const auto began = Clock::now();
  const double t0 = Seconds(began);
  const double period = 1.0 / options_.rate;
  for (std::size_t i = 0; i < clients_.size(); ++i) {
    // Spread over one period, as real clients would be.
    clients_[i]->nextState = t0 + period * static_cast<double>(i) / static_cast<double>(clients_.size());
    // Calls are spread over their own period of a second: 64 clients make them about 15.6 ms
    // apart, and their states at 15 a second about 1 ms apart.
    clients_[i]->nextCall = t0 + 1.0 * static_cast<double>(i) / static_cast<double>(clients_.size());
  }
  const double end = t0 + options_.seconds;
  while (Seconds(Clock::now()) < end) {
    const double now = Seconds(Clock::now());
    for (auto& client : clients_) {
      net::NetMessage message;
      message.from = client->link;
      if (now >= client->nextState) {
        // Moves on from the due time, not from now, so the rate holds on average. A client that
        // fell behind sends one state per pass until it has caught up.
        client->nextState += period;
        message.op = net::NetOp::Serialize;
        message.reliable = false;
        message.number = client->actor * net::NetworkView::ViewsPerActor + 1;
        PutTime(message.payload, Clock::now().time_since_epoch().count(), ++client->stateSequence);
        client->transport->Send(message, now);
        ++figures_.sent;
      }
      if (now >= client->nextCall) {
        client->nextCall += 1.0;
        // The message may still hold the state sent just above, so every field the call needs is
        // set again.
        message.op = net::NetOp::Rpc;
        message.reliable = true;
        message.number = client->actor * net::NetworkView::ViewsPerActor + 1;
        message.extra = static_cast<int32_t>(net::RpcTarget::Others);
        message.text = "Lap";
        PutTime(message.payload, Clock::now().time_since_epoch().count(), ++client->callSequence);
        client->transport->Send(message, now);
        ++figures_.sent;
        // A call goes to everyone in the room but its sender: in a room of 8 it should arrive 7
        // times, in a room of 1 never.
        figures_.reliableExpected += options_.clientsPerRoom - 1;
      }
    }
    PumpAll();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // Measured, not taken from the options, as the last pass can overrun the asked time.
  figures_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  // Read before the waits below, so that the service's idle time there is left out.
  const double cpuAfterStreaming = ProcessorSeconds(options_.servicePid);
  // What is still on its way arrives before the count is made; over a lossy link a lost call
  // takes a resend or two.
  Settle([this] { return figures_.reliableReceived >= figures_.reliableExpected; }, 5.0);
  // States are not counted as expected, so the wait above can end with some still on their way;
  // this takes them in.
  Settle([] { return false; }, 0.2);
  streaming_ = false;
  figures_.reliableMissing = figures_.reliableExpected - figures_.reliableReceived;
  // Without both readings the figure stays negative and Report leaves its line out. Two seconds of
  // processor time over 400000 messages give 5 us each.
  if (cpuBefore >= 0 && cpuAfterStreaming >= 0 && figures_.sent + figures_.received > 0)
    figures_.cpuMicrosPerMessage = (cpuAfterStreaming - cpuBefore) * 1e6 / static_cast<double>(figures_.sent + figures_.received);
  if (!latenciesMs_.empty()) {
    std::sort(latenciesMs_.begin(), latenciesMs_.end());
    auto at = [this](double share) {
      // Rounds down to a sample that exists: with 10 samples the median is index 4 (from 4.5) and
      // the 99th percentile index 8 (from 8.91). The samples must be sorted and not empty.
      const auto i = static_cast<std::size_t>(share * static_cast<double>(latenciesMs_.size() - 1));
      return latenciesMs_[i];
    };
    figures_.p50Ms = at(0.5);
    figures_.p99Ms = at(0.99);
    figures_.maxMs = latenciesMs_.back();
  }
  for (auto& client : clients_) {
    net::NetMessage bye;
    bye.op = net::NetOp::Disconnect;
    bye.from = client->link;
    client->transport->Send(bye, Seconds(Clock::now()));
  }
  // Keeps the transports turning for a moment, so the goodbyes can leave before the sockets are
  // destroyed.
  Settle([] { return false; }, 0.2);
  return figures_;
}

std::string ServiceLoad::Report(const LoadOptions& options, const LoadFigures& f) {
  char text[1024];
  // Needs a positive duration, which Run sets before it returns figures.
  const double in = static_cast<double>(f.sent) / f.seconds, out = static_cast<double>(f.received) / f.seconds;
  std::snprintf(text, sizeof text,
                "Load: %d rooms of %d clients, %d car states a second each and a reliable call a second, for %.0f s.\n"
                "  Messages: %.0f a second into the service, %.0f a second out of it.\n"
                "  Latency from sender to receiver through the service: median %.2f ms, 99th percentile %.2f ms, "
                "worst %.2f ms.\n"
                "  Reliable calls: %lld of %lld arrived, %lld missing, %lld out of order.\n",
                options.rooms, options.clientsPerRoom, options.rate, f.seconds, in, out, f.p50Ms, f.p99Ms, f.maxMs,
                f.reliableReceived, f.reliableExpected, f.reliableMissing, f.reliableOutOfOrder);
  std::string report = text;
  if (f.cpuMicrosPerMessage >= 0) {
    // The buffer can be used again, as its first text is already copied into the report.
    std::snprintf(text, sizeof text, "  Service processor time: %.2f us per message in or out.\n", f.cpuMicrosPerMessage);
    report += text;
  }
  return report;
}
