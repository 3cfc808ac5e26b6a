/*
 * Drives the ENet client and service transports against each other over loopback sockets and
 * checks connecting, sender identity, refusal of bad frames, ordering, time-outs and recovery from
 * a faulty link. Messages go from a client's transport through the socket to the fixture's
 * service, and the answers collect in the client's got list. The tests move data by stepping
 * clients and pumping the service inside WaitFor, so a wait has to step each end that the awaited
 * message passes through. Tests that use the server pointer call Listen first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <enet/enet.h>

#include "engine/net/EnetClientTransport.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/EnetServiceTransport.h"
#include "engine/net/NetMessageCodec.h"
#include "support/UdpFaultLink.h"
#include "engine/net/RpcTarget.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::net::DisconnectCause;
using engine::net::EnetClientOptions;
using engine::net::EnetClientTransport;
using engine::net::EnetServiceOptions;
using engine::net::EnetServiceTransport;
using engine::net::NetMessage;
using engine::net::NetMessageCodec;
using engine::net::NetOp;

// Loopback sockets move on the wall clock, so these tests wait in real time, briefly.
bool WaitFor(const std::function<void()>& step, const std::function<bool()>& done, int ms = 5000) {
  // The steady clock keeps the deadline free of changes to the system time. Each round steps
  // before it asks, so done sees what that step brought in, and the short sleep keeps the loop
  // from spinning.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The default from of 1 is the client side's own number for its link. Answers reach the client
// with to set to 1, whatever number the service knows the connection by.
NetMessage Op(NetOp op, int from = 1) {
  NetMessage m;
  m.op = op;
  m.from = from;
  return m;
}

/// One client process's link, driven by hand: what arrives is kept in order.
struct Client {
  explicit Client(uint16_t port, int timeoutMs = 5000) : transport(EnetClientOptions{"127.0.0.1", port, timeoutMs}) {}
  void Step() {
    for (auto& m : transport.Deliver(0)) got.push_back(std::move(m));
  }
  // Searches from the newest message back, since the same op can arrive more than once. It returns
  // a copy, so messages added to got later cannot invalidate the result.
  std::optional<NetMessage> Last(NetOp op) const {
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (it->op == op) return *it;
    return std::nullopt;
  }
  bool Has(NetOp op) const { return Last(op).has_value(); }
  EnetClientTransport transport;
  std::vector<NetMessage> got;
};

/// A client that writes whatever bytes it is given, as a broken or hostile build would.
struct RawClient {
  // Talks to ENet directly, so its bytes bypass EnetClientTransport. enet_host_connect only starts
  // the handshake: Step must run until connected is set before Write can send anything.
  explicit RawClient(uint16_t port) {
    host = enet_host_create(nullptr, 1, engine::net::EnetLibrary::ChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer = enet_host_connect(host, &address, engine::net::EnetLibrary::ChannelCount, 0);
  }
  // The peer belongs to the host and goes with it, so it needs no release of its own.
  ~RawClient() { enet_host_destroy(host); }
  void Step() {
    ENetEvent event;
    // A time-out of 0 returns at once when nothing is waiting, so one Step takes in all pending
    // events without blocking.
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (auto m = NetMessageCodec::Decode({event.packet->data, event.packet->dataLength})) got.push_back(*m);
        // ENet hands a received packet over to the caller, so it is destroyed here whether or not
        // its bytes decoded.
        enet_packet_destroy(event.packet);
      }
    }
  }
  void Write(const std::vector<uint8_t>& bytes) {
    // ENet copies the bytes into the packet, so the caller's vector may go away afterwards. The
    // flush sends the packet now instead of at the next Step.
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
  }
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  std::vector<NetMessage> got;
};

class EnetTransportTest : public nettest::NetworkTest {
 protected:
  void Listen(int playerTimeoutMs = 5000) {
    // Port 0 lets the system pick a free port, which the tests read back through Port(), so no
    // fixed number can clash with another process.
    auto transport = std::make_unique<EnetServiceTransport>(
        EnetServiceOptions{"127.0.0.1", 0, 16, playerTimeoutMs}, [this] { return service().AttachRemote(); });
    ASSERT_TRUE(transport->IsOpen());
    ASSERT_NE(transport->Port(), 0);
    // Borrowed pointer, taken before the move: the service owns the transport from the next line
    // on, and server is valid only as long as the service keeps it.
    server = transport.get();
    service().SetTransport(std::move(transport));
  }
  /// Connects a client to region eu and waits until the service says it is on its master server.
  void ToMaster(Client& client, const std::function<void()>& also = [] {}) {
    auto connect = Op(NetOp::ConnectMaster);
    connect.text = "eu";
    client.transport.Send(connect, 0);
    // also runs first in each round, so a test with a relay between client and service can keep
    // the relay moving while it waits.
    ASSERT_TRUE(WaitFor([&] { also(); Serve(client); }, [&] { return client.Has(NetOp::MasterReady); }));
  }
  void Serve(Client& client) {
    service().Pump();
    client.Step();
  }
  EnetServiceTransport* server = nullptr;
};

TEST_F(EnetTransportTest, ConnectsAndCreatesARoomAcrossTheSocket) {
  Listen();
  Client client(server->Port());
  std::vector<int32_t> clocks;
  client.transport.SetClockListener([&](int32_t ts) { clocks.push_back(ts); });
  service().SetServerTimestamp(1000000);
  auto hello = Op(NetOp::ConnectNameServer);
  hello.detail = "u-1";
  client.transport.Send(hello, 0);
  ASSERT_TRUE(WaitFor([&] { Serve(client); }, [&] { return client.Has(NetOp::NameServerReady); }));
  auto ready = *client.Last(NetOp::NameServerReady);
  EXPECT_EQ(ready.to, 1) << "arrives for the link that asked";
  EXPECT_EQ(ready.detail, "u-1");
  EXPECT_EQ(ready.regions.size(), service().Regions().size());
  ASSERT_EQ(clocks.size(), 1u);
  // Only a lower bound, since the service clock may have moved on before the answer was stamped.
  EXPECT_GE(clocks[0], 1000000);

  ToMaster(client);
  auto create = Op(NetOp::CreateRoom);
  create.text = "Night Owls";
  create.settings.maxPlayers = 4;
  client.transport.Send(create, 0);
  ASSERT_TRUE(WaitFor([&] { Serve(client); }, [&] { return client.Has(NetOp::RoomJoined) || client.Has(NetOp::RoomCreated); }));
  EXPECT_EQ(service().PlayerCount("eu", "Night Owls"), 1);
  EXPECT_EQ(server->Connections(), 1);
}

// The service believes the link, not the frame: a client that writes another connection into
// its frame is still itself.
TEST_F(EnetTransportTest, StampsTheLinkNotTheFrame) {
  Listen();
  std::vector<int> senders;
  service().AddTap([&](const NetMessage& m) { senders.push_back(m.from); });
  Client honest(server->Port());
  ToMaster(honest);
  ASSERT_FALSE(senders.empty());
  // The tap sees the number the service gave the link, so the last sender is the honest client's
  // real id.
  const int honestId = senders.back();

  RawClient forger(server->Port());
  ASSERT_TRUE(WaitFor([&] { forger.Step(); service().Pump(); }, [&] { return forger.connected; }));
  auto forged = Op(NetOp::ConnectMaster, honestId);
  forged.text = "eu";
  forged.to = 7;
  forger.Write(NetMessageCodec::Encode(forged));
  // The service has not been pumped since the write, so this drops earlier senders only and the
  // forged message is still to come.
  senders.clear();
  ASSERT_TRUE(WaitFor([&] { service().Pump(); forger.Step(); }, [&] { return !forger.got.empty(); }));
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_NE(senders[0], honestId);
  EXPECT_NE(forger.got[0].to, honestId) << "the answer went to the forger's own connection";
}

// A frame that does not decode costs that frame only: it is counted, and what the same client
// sends next is handled.
TEST_F(EnetTransportTest, RefusesABadFrameAndCarriesOn) {
  Listen();
  RawClient client(server->Port());
  ASSERT_TRUE(WaitFor([&] { client.Step(); service().Pump(); }, [&] { return client.connected; }));
  auto good = NetMessageCodec::Encode(Op(NetOp::ConnectNameServer));
  auto wrongVersion = good;
  // Flipping all bits guarantees a different version byte, whatever the current version is.
  wrongVersion[0] ^= 0xff;
  // In order: an empty frame, a single byte, another version, and a message one byte short.
  const std::vector<std::vector<uint8_t>> bad = {{}, {1}, wrongVersion, {good.begin(), good.end() - 1}};
  for (const auto& frame : bad) client.Write(frame);
  client.Write(good);
  // The frames share one reliable, ordered channel, so the answer to the good one proves that the
  // four before it have already been handled and the counts below are final.
  ASSERT_TRUE(WaitFor([&] { service().Pump(); client.Step(); }, [&] { return !client.got.empty(); }));
  EXPECT_EQ(client.got[0].op, NetOp::NameServerReady);
  EXPECT_EQ(server->Refused(), static_cast<int>(bad.size()));
  // The answer's to holds the service's number for this link, which is the key of the per-link
  // count.
  EXPECT_EQ(server->RefusedFrom(client.got[0].to), static_cast<int>(bad.size()));
}

// Reliable messages arrive once each and in the order sent; unreliable ones may be lost on a
// real link but never arrive out of order.
TEST_F(EnetTransportTest, KeepsTheOrderOfEachChannel) {
  Listen();
  std::vector<int> reliable, unreliable;
  service().AddTap([&](const NetMessage& m) {
    if (m.op != NetOp::Event) return;
    (m.reliable ? reliable : unreliable).push_back(m.number);
  });
  Client client(server->Port());
  ToMaster(client);
  constexpr int kEach = 300;
  for (int i = 0; i < kEach; ++i) {
    auto r = Op(NetOp::Event);
    r.number = i;
    client.transport.Send(r, 0);
    auto u = r;
    u.reliable = false;
    client.transport.Send(u, 0);
    // The service is not pumped in this loop, so the messages pile up and both kinds are taken in
    // together afterwards.
    if (i % 50 == 0) client.Step();
  }
  ASSERT_TRUE(WaitFor([&] { Serve(client); }, [&] { return static_cast<int>(reliable.size()) >= kEach; }));
  std::vector<int> expected(kEach);
  for (int i = 0; i < kEach; ++i) expected[i] = i;
  EXPECT_EQ(reliable, expected);
  EXPECT_TRUE(std::is_sorted(unreliable.begin(), unreliable.end()));
  // is_sorted accepts equal neighbours, so repeats need a check of their own; in a sorted list
  // they are always adjacent.
  EXPECT_EQ(std::adjacent_find(unreliable.begin(), unreliable.end()), unreliable.end()) << "none twice";
}

// A client that stops answering is dropped after the player time-out, and its room goes on
// with a new master.
TEST_F(EnetTransportTest, DropsASilentClientAndTheRoomSwitchesMaster) {
  Listen(1000);
  Client first(server->Port()), second(server->Port());
  ToMaster(first);
  ToMaster(second);
  auto create = Op(NetOp::CreateRoom);
  create.text = "R";
  first.transport.Send(create, 0);
  ASSERT_TRUE(WaitFor([&] { Serve(first); }, [&] { return service().PlayerCount("eu", "R") == 1; }));
  auto join = Op(NetOp::JoinRoom);
  join.text = "R";
  second.transport.Send(join, 0);
  // first is stepped here too, so that its silence begins only after both players are in the room.
  ASSERT_TRUE(WaitFor([&] { Serve(second); first.Step(); }, [&] { return service().PlayerCount("eu", "R") == 2; }));

  // The first client's process stops: its socket goes unanswered, and the service waits for
  // its player time-out, not longer and not much less.
  const auto silentFrom = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { Serve(second); }, [&] { return second.Has(NetOp::MasterSwitched); }, 6000));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - silentFrom).count();
  // The window brackets the 1000 ms given to Listen without demanding exact timing.
  EXPECT_GT(waited, 0.4);
  EXPECT_LT(waited, 2.5);
  EXPECT_EQ(service().PlayerCount("eu", "R"), 1);
  EXPECT_EQ(server->Connections(), 1);
  EXPECT_TRUE(second.Has(NetOp::PlayerLeft));
}

TEST_F(EnetTransportTest, TellsTheClientWhenTheServiceIsGoneOrNeverThere) {
  struct Case {
    const char* name;
    bool listen;
    bool closeOnPurpose;
    DisconnectCause cause;
  };
  // With listen false no connection is ever made. Otherwise the client connects first, and
  // closeOnPurpose decides whether the listener is destroyed or stays open and is simply no longer
  // stepped.
  const std::vector<Case> cases = {
      {"nobody listens", false, false, DisconnectCause::ConnectFailed},
      {"the service stops answering", true, false, DisconnectCause::ClientTimeout},
      {"the service shuts down", true, true, DisconnectCause::ServerLogic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A port that was free a moment ago stands for a service that is not running.
    auto probe = std::make_unique<EnetServiceTransport>(EnetServiceOptions{}, [] { return 1; });
    uint16_t port = probe->Port();
    std::unique_ptr<EnetServiceTransport> listener;
    if (c.listen) {
      listener = std::make_unique<EnetServiceTransport>(EnetServiceOptions{"127.0.0.1", 0, 4, 5000},
                                                        [this] { return service().AttachRemote(); });
      port = listener->Port();
    }
    // The probe must be gone before the client connects, or the first case would find somebody
    // listening on that port.
    probe.reset();
    Client client(port, 1000);
    auto hello = Op(NetOp::ConnectNameServer);
    client.transport.Send(hello, 0);
    if (c.listen) {
      // The delivered messages are thrown away; the call is there to let the listener take in the
      // connection. Both ends must count the link before the case goes on, or it would test a
      // failed connect instead.
      ASSERT_TRUE(WaitFor([&] { for (auto& m : listener->Deliver(0)) (void)m; client.Step(); },
                          [&] { return client.transport.Links() == 1 && listener->Connections() == 1; }));
      // Without this reset the listener keeps its socket but stays silent, and the client's own
      // 1000 ms time-out has to notice.
      if (c.closeOnPurpose) listener.reset();
    }
    ASSERT_TRUE(WaitFor([&] { client.Step(); }, [&] { return client.Has(NetOp::Disconnected); }, 6000));
    auto gone = *client.Last(NetOp::Disconnected);
    EXPECT_EQ(gone.cause, c.cause);
    EXPECT_EQ(gone.to, 1);
    EXPECT_EQ(client.transport.Links(), 0);
  }
}

// Through a link that loses and swaps datagrams and stalls for 2 s, reliable messages still
// reach the other client once each and in order, unreliable ones never out of order, and
// neither side gives the other up.
TEST_F(EnetTransportTest, ReliableMessagesSurviveLossReorderingAndAStall) {
  Listen();
  using nettest::UdpFaultLink;
  // Each client gets its own relay in front of the service port and connects to the relay's port,
  // so the faults of one link do not depend on the other.
  UdpFaultLink linkA(server->Port(), UdpFaultLink::Faults{0.1, 0.1, 7});
  UdpFaultLink linkB(server->Port(), UdpFaultLink::Faults{0.1, 0.1, 8});
  Client a(linkA.Port()), b(linkB.Port());
  auto relays = [&] {
    linkA.Step();
    linkB.Step();
  };
  // One round for the whole setup. The relays are stepped with the rest because all traffic
  // between the clients and the service runs through them.
  auto all = [&] {
    relays();
    service().Pump();
    a.Step();
    b.Step();
  };
  ToMaster(a, relays);
  ToMaster(b, relays);
  auto create = Op(NetOp::CreateRoom);
  create.text = "R";
  a.transport.Send(create, 0);
  ASSERT_TRUE(WaitFor(all, [&] { return service().PlayerCount("eu", "R") == 1; }));
  auto join = Op(NetOp::JoinRoom);
  join.text = "R";
  b.transport.Send(join, 0);
  ASSERT_TRUE(WaitFor(all, [&] { return b.Has(NetOp::RoomJoined); }));

  constexpr int kEach = 400;
  for (int i = 0; i < kEach; ++i) {
    auto event = Op(NetOp::Event);
    event.number = 1;
    // Others leaves out the sender, so the events are collected at b.
    event.extra = static_cast<int32_t>(engine::net::EventReceivers::Others);
    // The index travels as two bytes, low byte first, because 400 values do not fit in one: 300 is
    // sent as {44, 1} and read back below as 44 + 256.
    event.payload = {static_cast<uint8_t>(i & 0xff), static_cast<uint8_t>(i >> 8)};
    a.transport.Send(event, 0);
    auto stream = event;
    stream.reliable = false;
    a.transport.Send(stream, 0);
    // The stall starts at round 200, so messages are sent both before and during it.
    if (i == kEach / 2) {
      linkA.Stall(2);
      linkB.Stall(2);
    }
    if (i % 20 == 0) all();
  }
  std::vector<int> reliable, unreliable;
  // Rebuilds both lists from everything b has received, so calling it again in each round of the
  // wait counts nothing twice.
  auto count = [&] {
    reliable.clear();
    unreliable.clear();
    for (const auto& m : b.got)
      if (m.op == NetOp::Event && m.payload.size() == 2) (m.reliable ? reliable : unreliable).push_back(m.payload[0] | m.payload[1] << 8);
    return static_cast<int>(reliable.size()) >= kEach;
  };
  ASSERT_TRUE(WaitFor(all, count, 20000)) << reliable.size() << " of " << kEach << " arrived";
  std::vector<int> expected(kEach);
  for (int i = 0; i < kEach; ++i) expected[i] = i;
  EXPECT_EQ(reliable, expected);
  EXPECT_TRUE(std::is_sorted(unreliable.begin(), unreliable.end()));
  EXPECT_EQ(std::adjacent_find(unreliable.begin(), unreliable.end()), unreliable.end());
  // Proves that the relays did lose and swap datagrams; otherwise the test could pass over a link
  // without faults.
  EXPECT_GT(linkA.dropped() + linkB.dropped(), 0);
  EXPECT_GT(linkA.reordered() + linkB.reordered(), 0);
  // The 2 s stall is shorter than the 5000 ms time-outs set on both sides, so neither may drop the
  // link.
  EXPECT_FALSE(a.Has(NetOp::Disconnected));
  EXPECT_FALSE(b.Has(NetOp::Disconnected));
  EXPECT_EQ(service().PlayerCount("eu", "R"), 2);
}

}  // namespace
