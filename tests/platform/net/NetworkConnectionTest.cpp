/*
 * Checks how a client connects, fails, drops and returns: the choice of region and its cache, the
 * cause reported for a failure, the server's 32-bit clock, reconnecting and offline mode. An
 * online test sets up the service, starts an attempt and lets Until step time to the expected
 * state. Recorder and ScriptedPeer keep callbacks as text, so order and cause are read from their
 * logs. Offline mode needs no stepping, as its callbacks and room changes come at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::net::ClientState;
using engine::net::DisconnectCause;
using engine::net::NetworkPeer;
using engine::net::RegionConfig;
using engine::net::ScriptedPeer;
using nettest::NetworkTest;
using nettest::Recorder;

using NetworkConnectionTest = NetworkTest;

TEST_F(NetworkConnectionTest, ConnectsThroughTheNameServerToTheBestRegionAndCachesIt) {
  // By ping alone asia would win with 10 and eu come next with 30. The false makes asia
  // unreachable and the filter below removes eu, which leaves us with 90.
  service().SetRegions({{"us", "us:1", 90}, {"eu", "eu:1", 30}, {"asia", "asia:1", 10, false}});
  Recorder recorder;
  game().AddCallbackTarget(&recorder);
  std::vector<std::string> listed;
  struct Filter : engine::net::NetworkCallbacks {
    std::vector<std::string>* listed;
    void OnRegionListReceived(std::vector<engine::net::ServerRegion>& regions) override {
      for (const auto& r : regions) listed->push_back(r.code);
      // The list is passed by reference and the choice is made from what the callbacks leave in
      // it. The codes are copied first, so listed shows the full offer.
      std::erase_if(regions, [](const auto& r) { return r.code == "eu"; });
    }
  } filter;
  filter.listed = &listed;
  game().AddCallbackTarget(&filter);

  ASSERT_TRUE(game().ConnectUsingSettings());
  EXPECT_FALSE(game().ConnectUsingSettings()) << "a second attempt while one is under way is refused";
  ASSERT_TRUE(Until([&] { return game().IsConnectedAndReady(); }));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"connected", "master"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"us", "eu", "asia"}));
  EXPECT_EQ(game().CloudRegion(), "us") << "the filter took eu out; the unreachable asia measures as failed";
  EXPECT_EQ(game().GetPing(), 90);
  EXPECT_EQ(engine::PlayerPrefs::GetString(NetworkPeer::BestRegionCacheKey), "us;90");
  game().RemoveCallbackTarget(&filter);

  // The next connection goes straight to the cached region, whatever the filter would do.
  game().Disconnect();
  ASSERT_TRUE(Until([&] { return game().IsFullyDisconnected(); }));
  EXPECT_EQ(recorder.log.back(), "disconnected ClientLogic");
  // A new measurement would now pick eu at 5, and the filter is gone, so landing in us can only
  // come from the cache.
  service().SetRegions({{"us", "us:1", 90}, {"eu", "eu:1", 5}});
  ASSERT_TRUE(game().ConnectUsingSettings());
  ASSERT_TRUE(Until([&] { return game().IsConnectedAndReady(); }));
  EXPECT_EQ(game().CloudRegion(), "us");
  game().RemoveCallbackTarget(&recorder);
}

TEST_F(NetworkConnectionTest, FailedConnectionsEndWithTheirCause) {
  struct Case {
    const char* name;
    std::function<void(engine::net::NetworkService&)> setUp;
    const char* region;
    DisconnectCause cause;
    // A lower bound on simulated time: the silent region ends only by running out its 10 seconds,
    // while the other cases need no minimum.
    float atLeastSeconds;
  } cases[] = {
      {"service down", [](auto& s) { s.SetAvailable(false); }, "eu", DisconnectCause::ConnectFailed, 0},
      {"unknown region", [](auto&) {}, "xx", DisconnectCause::InvalidRegion, 0},
      {"silent region", [](auto& s) { s.SetRegions({{"eu", "eu:1", 40, false}}); }, "eu",
       DisconnectCause::ClientTimeout, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a fresh service, or a setting such as SetAvailable(false) would carry
    // over into the next. The set-up has to come after this and before the peer connects.
    Restart();
    c.setUp(service());
    ScriptedPeer peer("Bot");
    const float start = engine::Time::realtimeSinceStartup();
    // True means only that the attempt has begun, even where it is bound to fail. The cause
    // arrives later with the disconnect callback.
    ASSERT_TRUE(peer.Connect(c.region));
    ASSERT_TRUE(Until([&] { return peer.peer().IsFullyDisconnected(); }));
    EXPECT_EQ(peer.log().back(), "disconnected " + std::string(engine::net::NameOf(c.cause)));
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, c.atLeastSeconds);
    EXPECT_FALSE(peer.Saw("master"));
  }
}

TEST_F(NetworkConnectionTest, ServerClockWrapsAroundTheInt32Range) {
  // Starts 100 ms below the int32 limit, so the half second below crosses it.
  service().SetServerTimestamp(2147483647 - 100);
  EXPECT_EQ(game().ServerTimestamp(), 2147483647 - 100);
  harness.StepSeconds(0.5f);
  const int32_t wrapped = game().ServerTimestamp();
  EXPECT_LT(wrapped, 0) << "past the largest int32 the clock reads negative";
  // Of the 500 ms, 100 lead up to the limit and 400 go past it, so the stamp read as unsigned is
  // 2147483647 + 400, give or take 20.
  EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(wrapped)), 2147483647.0 + 400, 20);
  EXPECT_NEAR(game().ServerTime(), (2147483647.0 + 400) / 1000, 0.02) << "seconds count on through the wrap";
  // The difference of two stamps stays right across the wrap when taken in 32 bits.
  EXPECT_NEAR(static_cast<int32_t>(static_cast<uint32_t>(wrapped) - uint32_t{2147483647 - 100}), 500, 20);

  // As unsigned, -1 is 4294967295, the last stamp before 0, so 100 ms carries the clock well past
  // the wrap.
  service().SetServerTimestamp(-1);
  harness.StepSeconds(0.1f);
  EXPECT_GE(game().ServerTimestamp(), 0) << "and it wraps from -1 to 0";
}

TEST_F(NetworkConnectionTest, ReconnectReturnsToTheLastRegionWithTheSameUserId) {
  ConnectGame("us");
  const std::string user = game().LocalPlayer()->UserId();
  EXPECT_FALSE(user.empty());
  EXPECT_FALSE(game().Reconnect()) << "still connected";
  game().Disconnect();
  // Reconnect is refused while the client is connected, so the disconnect has to finish first.
  ASSERT_TRUE(Until([&] { return game().IsFullyDisconnected(); }));
  ASSERT_TRUE(game().Reconnect());
  ASSERT_TRUE(Until([&] { return game().IsConnectedAndReady(); }));
  EXPECT_EQ(game().CloudRegion(), "us");
  EXPECT_EQ(game().LocalPlayer()->UserId(), user);
}

TEST_F(NetworkConnectionTest, OfflineModeKeepsARoomOfItsOwn) {
  Recorder recorder;
  game().AddCallbackTarget(&recorder);
  game().SetOfflineMode(true);
  EXPECT_TRUE(game().IsConnectedAndReady());
  // Going offline reports "master" with no "connected" before it, unlike an online connection.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"master"}));
  ASSERT_TRUE(game().CreateRoom("", {}));
  EXPECT_TRUE(game().InRoom()) << "offline rooms open at once";
  EXPECT_TRUE(game().IsMasterClient());
  EXPECT_EQ(game().LocalPlayer()->ActorNumber(), 1);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"master", "created", "joined"}));

  int heard = 0;
  game().SetRpcListener([&](int, const std::string& method, const auto&, const auto& info) {
    EXPECT_EQ(method, "Ping");
    EXPECT_EQ(info.sender, game().LocalPlayer());
    ++heard;
  });
  EXPECT_TRUE(game().SendRpc(1, "Ping", engine::net::RpcTarget::All));
  // Both sends succeed, but only the one to All runs the listener, with the local player as
  // sender. Others leaves out the sender, who is alone in the room.
  EXPECT_TRUE(game().SendRpc(1, "Ping", engine::net::RpcTarget::Others));
  EXPECT_EQ(heard, 1) << "nobody else is there";
  // The listener holds references to locals of this test, so it is cleared before they go.
  game().SetRpcListener(nullptr);
  EXPECT_TRUE(service().RoomNames("eu").empty()) << "the service never heard of it";

  ASSERT_TRUE(game().LeaveRoom());
  EXPECT_FALSE(game().InRoom());
  game().SetOfflineMode(false);
  EXPECT_FALSE(game().IsConnected());
  game().RemoveCallbackTarget(&recorder);
}

}  // namespace
