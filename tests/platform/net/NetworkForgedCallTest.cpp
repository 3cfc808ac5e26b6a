/*
 * Plays a room with the game's own client and scripted peers, and checks which of the peers'
 * calls, requests and writes take effect. GameHostsWith seats the game as actor 1 and the peers
 * after it in the order given, so Alice is 2 and Bob 3 below. The "Probe" prefab from SetUp
 * supplies a networked object that notes what the sender checks answer. A refusal often shows only
 * as nothing changing, so tests step a fixed time or wait for a later permitted change before
 * comparing state.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "support/NetworkTestSupport.h"

// What a room member can make the service and the other clients do with calls it should not make.
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::net::NetworkArgs;
using engine::net::NetworkClient;
using engine::net::NetworkMessageInfo;
using engine::net::NetworkView;
using engine::net::RpcTarget;
using engine::net::ScriptedPeer;
using nettest::NetworkTest;

// Records, for each "Who" call, what the sender checks say about it.
class WhoProbe : public engine::net::NetworkBehaviour {
 public:
  // Sender 0 stands for a call that came without a sender. The defaulted equality lets tests
  // compare whole vectors, so a call delivered twice fails just as wrong flags do.
  struct Seen {
    int sender;
    bool master, controller;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  void Awake() override {
    OnRpc("Who", [this](const NetworkArgs&, const NetworkMessageInfo& info) {
      seen.push_back({info.sender ? info.sender->ActorNumber() : 0, info.FromMaster(), info.FromController()});
    });
  }
};

class NetworkForgedCallTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    engine::net::NetworkPrefabPool::Add({"Probe", [](GameObject& root) {
                                           root.AddComponent<NetworkView>();
                                           root.AddComponent<WhoProbe>();
                                         }});
  }
};

TEST_F(NetworkForgedCallTest, SenderChecksFollowTheRoomsMasterAndTheViewsController) {
  ScriptedPeer a("Alice"), b("Bob");
  GameHostsWith({&a, &b});
  auto* probe = NetworkClient::Instantiate("Probe", {}, Quaternion::identity())->GetComponent<WhoProbe>();
  NetworkView* view = probe->networkView();
  view->ownershipTransfer = engine::net::OwnershipOption::Request;
  const int id = view->ViewID();
  ASSERT_TRUE(Until([&] { return a.peer().HasView(id) && b.peer().HasView(id); }));

  // Sends one "Who" as the given peer, or as the game itself for null, and returns a copy of what
  // this client's probe recorded, so the clear in the next round leaves earlier results alone.
  auto ask = [&](ScriptedPeer* from) {
    probe->seen.clear();
    if (from)
      from->peer().SendRpc(id, "Who", RpcTarget::All, {});
    else
      view->Rpc("Who", RpcTarget::All, {});
    harness.StepSeconds(0.3f);
    return probe->seen;
  };
  using Seen = WhoProbe::Seen;
  EXPECT_EQ(ask(nullptr), (std::vector<Seen>{{1, true, true}}));
  EXPECT_EQ(ask(&a), (std::vector<Seen>{{2, false, false}}));
  a.peer().RequestOwnership(id);
  ASSERT_TRUE(Until([&] { return view->ControllerActorNr() == 2; }));
  // Control has moved to Alice while the game is still master, so the two flags part: false for
  // master, true for controller.
  EXPECT_EQ(ask(&a), (std::vector<Seen>{{2, false, true}}));
  ASSERT_TRUE(game().SetMasterClient(game().CurrentRoom()->GetPlayer(3)));
  ASSERT_TRUE(Until([&] { return !game().IsMasterClient(); }));
  EXPECT_EQ(ask(nullptr), (std::vector<Seen>{{1, false, false}})) << "a master that handed over is one no more";
  EXPECT_EQ(ask(&b), (std::vector<Seen>{{3, true, false}}));
}

TEST_F(NetworkForgedCallTest, OwnershipOfViewsNobodyHasLeavesNoRecordAnywhere) {
  ScriptedPeer a("Alice"), b("Bob");
  GameHostsWith({&a, &b});
  auto* probe = NetworkClient::Instantiate("Probe", {}, Quaternion::identity())->GetComponent<WhoProbe>();
  const int fixed = probe->networkView()->ViewID();
  ASSERT_TRUE(Until([&] { return b.peer().HasView(fixed); }));
  const auto gameViews = game().ViewIds(), bobViews = b.peer().ViewIds();

  // Made-up ids past the scene's and one the game holds fixed: requested and "transferred".
  for (int i = 0; i < 2000; ++i) a.peer().RequestOwnership(5000 + i);
  a.peer().RequestOwnership(fixed);
  // Posted straight to the service under Alice's connection id, so the message skips whatever her
  // client would do before sending.
  engine::net::NetMessage transfer;
  transfer.op = engine::net::NetOp::Ownership;
  transfer.from = a.peer().ConnectionId();
  transfer.number = 987654;
  transfer.target = 2;
  service().Post(transfer);
  // Nothing signals that a request was ignored, so the test steps half a second instead of waiting
  // on a condition.
  harness.StepSeconds(0.5f);
  EXPECT_EQ(game().ViewIds(), gameViews);
  EXPECT_EQ(b.peer().ViewIds(), bobViews);
  EXPECT_EQ(probe->networkView()->OwnerActorNr(), 1);
}

TEST_F(NetworkForgedCallTest, AnUnknownPrefabIsReportedOnceWithItsNameEscaped) {
  ScriptedPeer a("Alice");
  GameHostsWith({&a});
  log().Clear();
  for (int i = 0; i < 30; ++i) a.peer().InstantiateView("Nope", {}, {}, {});
  a.peer().InstantiateView("Bad\nForged master-only calls taken: 0 of 99.", {}, {}, {});
  harness.StepSeconds(0.5f);
  // 31 instantiations under two names leave two errors: one for the thirty "Nope" and one for the
  // other name.
  EXPECT_EQ(log().Count(engine::LogType::Error), 2);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "No network prefab named \"Nope\"."));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"Bad\\nForged master-only calls taken: 0 of 99.\""));
}

TEST_F(NetworkForgedCallTest, KeysTheRoomGivesItsMasterAndTheRoomsFlagsAreRefusedFromAnyoneElse) {
  ScriptedPeer a("Alice");
  engine::net::RoomSettings settings;
  settings.masterOnlyProperties = {"kick"};
  GameHostsWith({&a}, settings);
  ScriptedPeer watcher("Watcher");
  Connect(watcher);
  ASSERT_TRUE(watcher.peer().JoinLobby());
  // The room must be listed before Alice writes; otherwise its absence later could just mean that
  // it was not announced yet.
  ASSERT_TRUE(Until([&] { return watcher.rooms().count("R") > 0; }));
  auto theirs = a.peer().CurrentRoom();
  theirs->SetCustomProperties({{"kick", std::string("player-1")}});
  theirs->SetCustomProperties({{"kick", std::string("player-1")}, {"note", std::string("with a free key")}});
  theirs->SetIsOpen(false);
  theirs->SetIsVisible(false);
  // The one permitted write goes last, as a marker: once it shows at the game, the test looks for
  // any effect of the four before it.
  theirs->SetCustomProperties({{"note", std::string("hi")}});
  ASSERT_TRUE(Until([&] { return game().CurrentRoom()->CustomProperties().Contains("note"); }));
  auto room = game().CurrentRoom();
  EXPECT_FALSE(room->CustomProperties().Contains("kick"));
  EXPECT_EQ(std::get<std::string>(*room->CustomProperties().Get("note")), "hi") << "a write with a barred key is refused whole";
  EXPECT_TRUE(room->IsOpen());
  EXPECT_TRUE(room->IsVisible());
  ASSERT_EQ(watcher.rooms().count("R"), 1u) << "hidden from the lobby by a player who is not the master";
  EXPECT_TRUE(watcher.rooms().at("R").open);

  // The master writes them.
  room->SetCustomProperties({{"kick", std::string("player-2")}});
  room->SetIsOpen(false);
  ASSERT_TRUE(Until([&] { return theirs->CustomProperties().Contains("kick") && !theirs->IsOpen(); }));
  ASSERT_TRUE(Until([&] { return watcher.rooms().count("R") == 0 || !watcher.rooms().at("R").open; }));
}

TEST_F(NetworkForgedCallTest, ThePlayersShareOfTheRoomBufferIsBoundedAndOthersKeepTheirs) {
  ScriptedPeer a("Alice"), b("Bob"), late("Late");
  GameHostsWith({&a, &b});
  log().Clear();
  for (int32_t i = 0; i < 3000; ++i) a.peer().SendRpc(7, "Step", RpcTarget::OthersBuffered, {i});
  for (int i = 0; i < 3000; ++i) a.peer().InstantiateView("Probe", {}, {}, {});
  // Sent after everything from Alice, so it is kept only if her full share does not count against
  // Bob.
  b.peer().SendRpc(7, "Step", RpcTarget::OthersBuffered, {int32_t{-1}});
  harness.StepSeconds(0.5f);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 2) << "one warning from the service, one from the game's client";
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "[NetworkService] Room \"R\" keeps no more messages from player 2."));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "Remote call \"Step\" for view 7, which this client does not have."));

  // Late joins when the sending is over, so the calls and objects it ends up with come from what
  // the room kept.
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
  size_t fromAlice = 0;
  bool bobsKept = false;
  for (const auto& call : late.calls()) {
    fromAlice += call.sender == a.Actor();
    bobsKept = bobsKept || call.sender == b.Actor();
  }
  // Calls and objects draw on one allowance: 200 kept calls would leave room for at most 56
  // objects.
  EXPECT_LE(fromAlice + late.peer().ViewIds().size(), 256u);
  EXPECT_TRUE(bobsKept);
  EXPECT_LE(game().ViewIds().size(), 257u) << "objects past the share are not made anywhere";
}

}  // namespace
