/*
 * Drives a NetplayManager against the simulated network service and checks user id, room setup,
 * leaving, rejoining and reachability. NetworkClient holds the game's own connection, while a
 * ScriptedPeer plays another player with a connection of its own. Connecting, joining and dropping
 * finish over later frames, so the tests step the harness until a condition holds before they
 * check results. The nickname has to be set before a room is created, because the room is named
 * after it.
 */
#include "online/NetplayManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/InternetPing.h"
#include "OnlineTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::DisconnectCause;
using engine::net::NetworkClient;
using engine::net::ScriptedPeer;

class NetplayManagerTest : public onlinetest::OnlineTest {
 protected:
  // The step gives the new component one frame to start before a test uses it.
  NetplayManager* MakeManager() {
    auto* manager = GameObject::Create("Netplay")->AddComponent<NetplayManager>();
    harness.Step();
    return manager;
  }
  // Join looks for a room called "Host", so the nickname here has to stay the same as that name.
  // The checks are EXPECT and not ASSERT because gtest's fatal assertions work only in functions
  // that return void.
  NetplayManager* HostRoom() {
    NetworkClient::SetNickname("Host");
    auto* manager = MakeManager();
    // The last value of each entry says whether the lobby lists the key: "mode" is listed, while
    // "secret" can be read only from the room's own properties.
    auto created = manager->CreateRoom({{"mode", "free", true}, {"secret", int32_t{1}, false}});
    EXPECT_TRUE(Until([&] { return NetworkClient::InRoom(); }));
    EXPECT_TRUE(created.IsCompleted() && created.GetResult());
    return manager;
  }
  // A failed ASSERT ends only this helper, so the calling test still goes on to its next line.
  void Join(ScriptedPeer& peer) {
    Connect(peer);
    ASSERT_TRUE(peer.peer().JoinRoom("Host"));
    ASSERT_TRUE(Until([&] { return peer.peer().InRoom(); }));
  }
};

TEST_F(NetplayManagerTest, ASecondManagerDestroysItselfAndTheUserIdIsKept) {
  auto* first = MakeManager();
  EXPECT_EQ(NetplayManager::Instance(), first);
  const std::string id = engine::PlayerPrefs::GetString("UserGuid");
  ASSERT_EQ(id.size(), 36u);
  // Dashes at 8, 13, 18 and 23 split the 36 characters into the 8-4-4-4-12 groups of a GUID.
  for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
  EXPECT_EQ(NetworkClient::Peer().AuthUserId(), id);

  auto* second = GameObject::Create("Netplay 2")->AddComponent<NetplayManager>();
  // The Ref can still be tested after the component is destroyed, when the raw pointer may no
  // longer be used.
  engine::Ref<NetplayManager> kept(second);
  harness.StepFrames(2);
  EXPECT_FALSE(kept) << "the later copy is gone";
  EXPECT_EQ(NetplayManager::Instance(), first);

  Restart();
  MakeManager();
  EXPECT_EQ(NetworkClient::Peer().AuthUserId(), id) << "the stored id is used again";
  ASSERT_TRUE(Until([] { return NetworkClient::IsConnectedAndReady(); }));
  EXPECT_TRUE(log().Contains("Connected to server"));
}

TEST_F(NetplayManagerTest, RoomsHoldFiveKeepDroppedPlayersAndListTheFlaggedKeys) {
  HostRoom();
  auto room = NetworkClient::CurrentRoom();
  EXPECT_EQ(room->Name(), "Host") << "named after the nickname";
  EXPECT_EQ(room->MaxPlayers(), 5);
  EXPECT_EQ(room->PlayerTtl(), 30000);
  EXPECT_EQ(room->EmptyRoomTtl(), 0);
  EXPECT_EQ(room->LobbyProperties(), std::vector<std::string>{"mode"});
  EXPECT_EQ(room->CustomProperties().GetInt("secret"), 1);

  // The same name again retries under a new one.
  ScriptedPeer other("Host");
  Connect(other);
  // The room's empty time is 0, so it goes when its only player leaves, and the other peer can
  // then take the name "Host".
  NetworkClient::LeaveRoom();
  ASSERT_TRUE(Until([] { return !NetworkClient::CurrentRoom() && NetworkClient::IsConnectedAndReady(); }));
  ASSERT_TRUE(other.peer().CreateRoom("Host", {}));
  ASSERT_TRUE(Until([&] { return other.peer().InRoom(); }));
  auto again = NetplayManager::Instance()->CreateRoom({});
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  // rfind with position 0 matches only at the start. The space in "Host " tells the retried name
  // from the plain one.
  EXPECT_EQ(NetworkClient::CurrentRoom()->Name().rfind("Host ", 0), 0u) << NetworkClient::CurrentRoom()->Name();
}

TEST_F(NetplayManagerTest, TheLeaveRequestReachesOnlyTheMasterWhichClosesOnlyTheSender) {
  HostRoom();
  ScriptedPeer a("Alice"), b("Bob");
  Join(a);
  Join(b);
  engine::net::RaiseEventOptions toMaster;
  toMaster.receivers = engine::net::EventReceivers::MasterClient;
  ASSERT_TRUE(a.peer().RaiseEvent(NetplayManager::KickEventCode, {}, toMaster));
  // Alice loses her connection because the master closes it in answer to her event.
  ASSERT_TRUE(Until([&] { return a.peer().IsFullyDisconnected(); }));
  EXPECT_EQ(a.log().back(), "disconnected DisconnectMessage");
  EXPECT_FALSE(b.Saw("event 10"));
  EXPECT_TRUE(b.peer().InRoom());

  // The master itself cannot be let go by itself: it leaves the room and names the menu, which
  // it does not load.
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  NetplayManager::Instance()->ExitToMenu();
  ASSERT_TRUE(Until([] { return !NetworkClient::CurrentRoom(); }));
  harness.StepFrames(2);
  EXPECT_TRUE(log().Contains("Loading level \"Menu\""));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "NOT IMPLEMENTED YET"));
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Scene 'Menu' couldn't be loaded")) << "no scene is asked for";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
  // Alice is already gone, so the master role can pass only to Bob.
  ASSERT_TRUE(Until([&] { return b.peer().IsMasterClient(); }));
}

TEST_F(NetplayManagerTest, ADropRejoinsButAClientsOwnDisconnectDoesNot) {
  NetworkClient::SetNickname("Host");
  auto* manager = MakeManager();
  ASSERT_TRUE(Until([] { return NetworkClient::IsConnectedAndReady(); }));
  auto reconnect = manager->Reconnect(false);
  ASSERT_TRUE(Until([&] { return reconnect.IsCompleted() && NetworkClient::IsConnectedAndReady(); }));
  EXPECT_TRUE(log().Contains("Disconnected cause: ClientLogic"));
  EXPECT_FALSE(log().Contains("Client is disconnected!")) << "no reconnect loop after our own disconnect";

  // In a room, a drop from the server side rejoins it with the same actor.
  auto created = manager->CreateRoom({});
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  // Kept from before the drop: the same number afterwards shows that the player got the old place
  // back and did not enter as a new one.
  const int actor = NetworkClient::LocalPlayer()->ActorNumber();
  ScriptedPeer a("Alice");
  Join(a);
  service().DropConnection(game().ConnectionId(), DisconnectCause::ServerTimeout);
  // InRoom alone could still be true just after the drop, before the client has noticed it.
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom() && NetplayManager::IsRejoined(); }));
  EXPECT_TRUE(log().Contains("Client is disconnected!"));
  EXPECT_TRUE(log().Contains("Successful reconnected and joined!"));
  EXPECT_EQ(NetworkClient::LocalPlayer()->ActorNumber(), actor);
  EXPECT_EQ(NetworkClient::CurrentRoom()->PlayerCount(), 2);
}

TEST_F(NetplayManagerTest, TheRejoinLoopBacksOffAndGivesUp) {
  HostRoom();
  // The service goes away before the drop, so the very first rejoin attempt already fails.
  service().SetAvailable(false);
  service().DropConnection(game().ConnectionId(), DisconnectCause::ServerTimeout);
  ASSERT_TRUE(Until([&] { return log().Contains(engine::LogType::Error, "Gave up reconnecting after 5 attempts."); }));
  int loops = 0;
  // The comparison adds 1 for an entry that matches and 0 otherwise.
  for (const auto& e : log().Entries()) loops += e.message == "Client is disconnected!";
  EXPECT_EQ(loops, 1) << "its own failed attempts start no second loop";
  EXPECT_FALSE(NetworkClient::IsConnected());
}

TEST_F(NetplayManagerTest, ReachabilityFollowsThePings) {
  MakeManager();
  harness.StepSeconds(2);
  EXPECT_TRUE(NetplayManager::InternetAccess());
  engine::net::InternetPing::SetInternetReachable(false);
  // Ten seconds are past the 7 s limit even if a ping was answered just before the outage.
  harness.StepSeconds(10);
  EXPECT_FALSE(NetplayManager::InternetAccess()) << "no answer for over 7 s";
  engine::net::InternetPing::SetInternetReachable(true);
  harness.StepSeconds(9);
  EXPECT_TRUE(NetplayManager::InternetAccess()) << "once the ping sent during the outage is given up";
  engine::net::InternetPing::SetDeviceHasNetwork(false);
  // Three seconds are less than the 7 s limit, so a device without a network is noticed without
  // waiting for pings to run out.
  harness.StepSeconds(3);
  EXPECT_FALSE(NetplayManager::InternetAccess());
}

}  // namespace
