/*
 * Takes rooms through creating, listing, joining, leaving, dropping and rejoining, with the game's
 * client and scripted peers on one test service. A request that returns true has only been
 * accepted for sending; the answer comes later, so the tests wait with Until and read the outcome
 * from client state or from a peer's event log through Saw. Actor numbers follow the order of
 * joining, with the creator as 1, and the tests rely on them for GetPlayer and for master checks.
 * Taps on the service show the messages themselves where client state would not tell enough.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::net::NetworkPropertyTable;
using engine::net::RoomError;
using engine::net::RoomSettings;
using engine::net::ScriptedPeer;
using nettest::NetworkTest;
using nettest::Recorder;
using List = std::vector<std::string>;

using NetworkRoomTest = NetworkTest;

TEST_F(NetworkRoomTest, RoomAndPlayerPropertiesReachLateJoiners) {
  ScriptedPeer a("Alice"), b("Bob");
  RoomSettings settings;
  settings.maxPlayers = 4;
  settings.customProperties = {{"map", "Night Highway"}, {"laps", int32_t{3}}};
  game().SetNickname("Racer");
  game().LocalPlayer()->SetCustomProperties({{"pid", "p-game"}});
  GameHostsWith({&a}, settings);

  game().CurrentRoom()->SetCustomProperties({{"kick", List{"x"}}});
  game().SetNickname("Racer 2");
  a.peer().LocalPlayer()->SetCustomProperties({{"car", int32_t{7}}});
  // Waits for both directions: Alice has heard of a room change, and the game has her "car". Bob
  // connects only after this, so he has to get these values with his join and not as live updates.
  ASSERT_TRUE(Until([&] { return a.Saw("room properties") && game().CurrentRoom()->GetPlayer(2)->CustomProperties().Contains("car"); }));

  // Bob joins after every change and sees them all.
  Connect(b);
  ASSERT_TRUE(b.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return b.peer().InRoom(); }));
  auto room = b.peer().CurrentRoom();
  EXPECT_EQ(room->MaxPlayers(), 4);
  EXPECT_EQ(*room->CustomProperties().GetString("map"), "Night Highway");
  EXPECT_EQ(room->CustomProperties().GetInt("laps"), 3);
  EXPECT_EQ(*room->CustomProperties().GetStringArray("kick"), List{"x"});
  auto host = room->GetPlayer(1);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Nickname(), "Racer 2") << "the nickname travels as property 255";
  EXPECT_FALSE(host->CustomProperties().Contains("255"));
  EXPECT_EQ(*host->CustomProperties().GetString("pid"), "p-game");
  EXPECT_TRUE(host->IsMasterClient());
  EXPECT_EQ(room->GetPlayer(2)->CustomProperties().GetInt("car"), 7);
  EXPECT_EQ(room->GetPlayer(2)->Nickname(), "Alice");
  EXPECT_EQ(b.Actor(), 3);
  ASSERT_TRUE(Until([&] { return a.Saw("entered 3"); }));
}

TEST_F(NetworkRoomTest, JoinFailuresCarryTheirCodes) {
  ScriptedPeer a("Alice"), b("Bob"), c("Carol");
  RoomSettings two;
  two.maxPlayers = 2;
  GameHostsWith({&a}, two);
  RoomSettings closed;
  closed.open = false;
  // The game leaves R to Alice and makes a second room that is closed from the start. It stays
  // inside "Shut", since a room disappears once its last player leaves.
  ASSERT_TRUE(game().LeaveRoom());
  ASSERT_TRUE(Until([&] { return game().IsConnectedAndReady() && !game().CurrentRoom(); }));
  ASSERT_TRUE(game().CreateRoom("Shut", closed));
  ASSERT_TRUE(Until([&] { return game().InRoom(); }));

  Connect(b);
  struct Case {
    const char* room;
    int code;
  } cases[] = {{"Missing", RoomError::NoSuchRoom}, {"Shut", RoomError::RoomClosed}};
  // Inside this loop c is the case and hides the peer c, which is used again after it.
  for (const auto& c : cases) {
    // Returns true even for "Missing": the refusal comes from the service and shows up as a code
    // in the log.
    ASSERT_TRUE(b.peer().JoinRoom(c.room));
    ASSERT_TRUE(Until([&] { return b.Saw("join failed " + std::to_string(c.code)); })) << c.room;
    EXPECT_TRUE(b.peer().IsConnectedAndReady()) << "a failed join leaves the client where it was";
  }
  // The host left R; Alice is alone there, the room holds two: Bob fills it, Carol finds it full.
  ASSERT_TRUE(b.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return b.peer().InRoom(); }));
  Connect(c);
  ASSERT_TRUE(c.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return c.Saw("join failed " + std::to_string(RoomError::RoomFull)); }));
  ASSERT_TRUE(c.peer().CreateRoom("R", {}));
  ASSERT_TRUE(Until([&] { return c.Saw("create failed " + std::to_string(RoomError::NameTaken)); }));
  ASSERT_TRUE(c.peer().JoinRandomRoom());
  ASSERT_TRUE(Until([&] { return c.Saw("random failed " + std::to_string(RoomError::NoMatch)); }))
      << "R is full and Shut closed";
}

TEST_F(NetworkRoomTest, LobbyListsRoomsAsTheyOpenFillAndClose) {
  ScriptedPeer watcher("Watcher"), a("Alice"), b("Bob");
  Connect(watcher);
  ASSERT_TRUE(watcher.peer().JoinLobby());
  // The first list is awaited too, so the emptiness check below reads an answer and not a list
  // that has yet to arrive.
  ASSERT_TRUE(Until([&] { return watcher.Saw("lobby") && watcher.Saw("rooms"); }));
  EXPECT_TRUE(watcher.rooms().empty());

  RoomSettings settings;
  settings.maxPlayers = 2;
  settings.customProperties = {{"map", "Coast"}, {"secret", "s"}};
  settings.lobbyProperties = {"map"};
  Connect(a);
  ASSERT_TRUE(a.peer().CreateRoom("Coast run", settings));
  ASSERT_TRUE(Until([&] { return watcher.rooms().count("Coast run") > 0; }));
  // The entry is copied, so the checks below read the listing as it was with one player, whatever
  // updates follow.
  auto listing = watcher.rooms().at("Coast run");
  EXPECT_EQ(listing.playerCount, 1);
  EXPECT_EQ(listing.maxPlayers, 2);
  EXPECT_EQ(*listing.properties.GetString("map"), "Coast");
  EXPECT_FALSE(listing.properties.Contains("secret")) << "only lobby-visible keys are listed";

  Connect(b);
  ASSERT_TRUE(b.peer().JoinRandomRoom({{"map", "Coast"}}));
  // The full room has to stay listed, because at() throws for a missing name. The same goes for
  // the closed room below.
  ASSERT_TRUE(Until([&] { return watcher.rooms().at("Coast run").IsFull(); }));

  a.peer().CurrentRoom()->SetIsOpen(false);
  ASSERT_TRUE(Until([&] { return !watcher.rooms().at("Coast run").open; }));
  a.peer().LeaveRoom();
  b.peer().LeaveRoom();
  ASSERT_TRUE(Until([&] { return watcher.rooms().empty(); })) << "the empty room closes and leaves the list";
  EXPECT_TRUE(service().RoomNames("eu").empty());
}

TEST_F(NetworkRoomTest, MasterSwitchesWhenTheMasterLeavesAndOnRequest) {
  ScriptedPeer a("Alice"), b("Bob");
  Recorder recorder;
  game().AddCallbackTarget(&recorder);
  GameHostsWith({&a, &b});
  ASSERT_TRUE(game().IsMasterClient());

  // Refused by Alice's own client at once: the call returns false without waiting for the service.
  EXPECT_FALSE(a.peer().SetMasterClient(b.peer().LocalPlayer())) << "only the master hands over";
  ASSERT_TRUE(game().SetMasterClient(game().CurrentRoom()->GetPlayer(3)));
  ASSERT_TRUE(Until([&] { return b.peer().IsMasterClient() && a.Saw("master 3"); }));
  EXPECT_FALSE(game().IsMasterClient());
  EXPECT_EQ(recorder.log.back(), "master 3");

  b.peer().LeaveRoom();
  // With Bob, actor 3, gone, actors 1 and 2 remain, so the role returns to the game, which had
  // given it away.
  ASSERT_TRUE(Until([&] { return a.Saw("master 1"); })) << "the lowest remaining actor takes over";
  EXPECT_TRUE(game().IsMasterClient());
  EXPECT_EQ(a.peer().CurrentRoom()->MasterClientId(), 1);
  // The recorder lives on this test's stack, so the client has to let go of its address before the
  // test returns.
  game().RemoveCallbackTarget(&recorder);
}

TEST_F(NetworkRoomTest, ADroppedPlayerStaysInactiveForItsTtlAndMayRejoin) {
  ScriptedPeer a("Alice", "alice-id");
  RoomSettings settings;
  // Counted in milliseconds: at the end of the test the place survives 29 seconds and is gone
  // after 2 more.
  settings.playerTtl = 30000;
  settings.maxPlayers = 5;
  GameHostsWith({&a}, settings);

  service().DropConnection(a.peer().ConnectionId(), engine::net::DisconnectCause::ServerTimeout);
  ASSERT_TRUE(Until([&] { return a.peer().IsFullyDisconnected(); }));
  EXPECT_EQ(a.log().back(), "disconnected ServerTimeout");
  ASSERT_TRUE(Until([&] { return game().CurrentRoom()->GetPlayer(2)->IsInactive(); }));
  EXPECT_EQ(game().CurrentRoom()->PlayerCount(), 2) << "an inactive player keeps its place";

  // A plain join of an inactive user is refused with the rejoin code; a rejoin restores actor 2.
  Connect(a);
  ASSERT_TRUE(a.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return a.Saw("join failed " + std::to_string(RoomError::FoundInactive)); }));
  ASSERT_TRUE(a.peer().RejoinRoom("R"));
  ASSERT_TRUE(Until([&] { return a.peer().InRoom(); }));
  EXPECT_EQ(a.Actor(), 2);
  ASSERT_TRUE(Until([&] { return !game().CurrentRoom()->GetPlayer(2)->IsInactive(); }));

  // Reconnect-and-rejoin after a second drop; then a drop that outlives the TTL removes the player.
  service().DropConnection(a.peer().ConnectionId(), engine::net::DisconnectCause::ServerTimeout);
  ASSERT_TRUE(Until([&] { return a.peer().IsFullyDisconnected(); }));
  // No room is named here, so the client has to know by itself which one it was in when the
  // connection dropped.
  ASSERT_TRUE(a.peer().ReconnectAndRejoin());
  ASSERT_TRUE(Until([&] { return a.peer().InRoom(); }));
  EXPECT_EQ(a.Actor(), 2);
  a.peer().Disconnect();
  ASSERT_TRUE(Until([&] { return a.peer().IsFullyDisconnected(); }));
  // The TTL runs from the disconnect, and the wait above has already used a little of it. 29
  // seconds stay under the 30; the 2 added below bring the total to at least 31.
  harness.StepSeconds(29);
  EXPECT_NE(game().CurrentRoom()->GetPlayer(2), nullptr);
  harness.StepSeconds(2);
  EXPECT_EQ(game().CurrentRoom()->GetPlayer(2), nullptr);
  ASSERT_TRUE(a.peer().ReconnectAndRejoin());
  ASSERT_TRUE(Until([&] { return a.Saw("join failed " + std::to_string(RoomError::NotAllowed)); }));
}

TEST_F(NetworkRoomTest, APasswordIsCheckedByTheServiceAndNeverLeavesIt) {
  ScriptedPeer host("Host"), watcher("Watcher"), guest("Guest");
  std::vector<int> sentPassword;
  // Looks at the message's own settings and at those of the messages bundled in its replay, one
  // level deep, so a password tucked into the bundle is noticed as well.
  auto carries = [](const engine::net::NetMessage& m) {
    if (m.settings.password == "s3cret") return true;
    for (const auto& r : m.replay)
      if (r.settings.password == "s3cret") return true;
    return false;
  };
  // Set up before the first connection, so the whole exchange passes it. The test takes from == 0
  // as the service's own messages, which leaves out requests by the host and guests, who do send
  // the password.
  service().AddTap([&](const engine::net::NetMessage& m) {
    if (m.from == 0 && carries(m)) sentPassword.push_back(m.to);
  });
  Connect(watcher);
  ASSERT_TRUE(watcher.peer().JoinLobby());
  RoomSettings locked;
  locked.password = "s3cret";
  locked.customProperties = {{"map", "Coast"}};
  locked.lobbyProperties = {"map"};
  Connect(host);
  ASSERT_TRUE(host.peer().CreateRoom("Locked", locked));
  ASSERT_TRUE(Until([&] { return host.peer().InRoom() && watcher.rooms().count("Locked"); }));
  EXPECT_EQ(host.peer().CurrentRoom()->CustomProperties().Count(), 1) << "the password is no property";

  Connect(guest);
  ASSERT_TRUE(guest.peer().JoinRandomRoom({{"map", "Coast"}}));
  ASSERT_TRUE(Until([&] { return guest.Saw("random failed " + std::to_string(RoomError::NoMatch)); }))
      << "a quick match never lands behind a password";
  // The entry that gets in must come last, because the guest stays in the room afterwards.
  // "S3CRET" differs from the password in case alone.
  struct Case {
    const char* typed;
    bool enters;
  } cases[] = {{"", false}, {"S3CRET", false}, {"s3cret", true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(guest.peer().JoinRoom("Locked", c.typed));
    ASSERT_TRUE(Until([&] { return guest.peer().State() != engine::net::ClientState::Joining; }));
    EXPECT_EQ(guest.peer().InRoom(), c.enters) << c.typed;
    EXPECT_EQ(guest.log().back(), c.enters ? "joined" : "join failed " + std::to_string(RoomError::WrongPassword));
  }
  EXPECT_TRUE(guest.peer().InRoom());
  ScriptedPeer late("Late");
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("Locked", "s3cret"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
  // The text after << is evaluated only when the check fails, so front() is reached only when the
  // vector has an element.
  EXPECT_TRUE(sentPassword.empty()) << "the service sent the password to connection " << sentPassword.front();
}

// Until the master server has answered, a connection is on the name server only: it may not make,
// join or list rooms there.
TEST_F(NetworkRoomTest, NoRoomRequestIsServedBeforeTheMasterConnection) {
  ScriptedPeer early("Early"), watcher("Watcher");
  Connect(watcher);
  ASSERT_TRUE(watcher.peer().JoinLobby());
  ASSERT_TRUE(Until([&] { return watcher.Saw("lobby"); }));
  std::vector<engine::net::NetOp> answered;
  ASSERT_TRUE(early.peer().ConnectToRegion("eu"));
  const int connection = early.peer().ConnectionId();
  service().AddTap([&](const engine::net::NetMessage& m) {
    if (m.to == connection) answered.push_back(m.op);
  });
  // Sent right behind the name-server connect, before the client has asked for the master.
  for (auto op : {engine::net::NetOp::CreateRoom, engine::net::NetOp::JoinLobby}) {
    // Built by hand and posted under the connection's id, because the refusal under test is the
    // service's and not the client's.
    engine::net::NetMessage request;
    request.op = op;
    request.from = connection;
    request.text = "Early";
    service().Post(request);
  }
  // Going on to the master server, and half a second beyond, gives a request that was merely held
  // back the time to be served, which would fail the checks below as well.
  ASSERT_TRUE(Until([&] { return early.peer().State() == engine::net::ClientState::ConnectedToMasterServer; }));
  harness.StepSeconds(0.5f);
  for (const char* region : {"", "eu"}) EXPECT_TRUE(service().RoomNames(region).empty()) << region;
  EXPECT_FALSE(watcher.rooms().count("Early"));
  // Other operations may well be in the list; only the two that would grant a request are ruled
  // out.
  for (auto op : answered) {
    EXPECT_NE(op, engine::net::NetOp::RoomCreated);
    EXPECT_NE(op, engine::net::NetOp::LobbyJoined);
  }
}

TEST_F(NetworkRoomTest, TheMastersSceneIsLoadedByEveryClientThatSyncsScenesLateJoinersToo) {
  engine::SceneManager::RegisterScene("Race", [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"Race"});
  ScriptedPeer host("Host"), other("Other");
  Connect(host);
  ASSERT_TRUE(host.peer().CreateRoom("R", {}));
  ASSERT_TRUE(Until([&] { return host.peer().InRoom(); }));
  Connect(other);
  ASSERT_TRUE(other.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return other.peer().InRoom(); }));
  EXPECT_FALSE(other.peer().LoadLevel("Race")) << "only the master loads for the room";
  ASSERT_TRUE(host.peer().LoadLevel("Race"));
  harness.StepSeconds(0.5f);
  EXPECT_EQ(other.peer().RoomScene(), "Race");

  // The game's client joins later, syncing scenes, and loads what the master loaded.
  game().SetAutomaticallySyncScene(true);
  // The master's LoadLevel is over by now, so the scene has to come with the join and not from a
  // live announcement.
  ConnectGame();
  ASSERT_TRUE(game().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return engine::SceneManager::GetActiveScene().name() == "Race"; }));
}

}  // namespace
