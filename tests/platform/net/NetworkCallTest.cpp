/*
 * Plays the game's client against scripted peers through one service and checks what each side
 * sees of remote calls, view creation, ownership, state streams and events. Each test fills a room
 * with GameHostsWith or GameJoins, acts through the game or a peer, then steps time with the
 * harness or Until before it looks at the results. Where the traffic itself matters, a tap on the
 * service copies messages into a list that the test counts or puts in order. When the game hosts
 * it is actor 1, and its peers are 2, 3 and 4 in the order passed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkObservable.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/net/WireWriter.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::net::NetworkArgs;
using engine::net::NetworkClient;
using engine::net::NetworkView;
using engine::net::RpcTarget;
using engine::net::ScriptedPeer;
using nettest::NetworkTest;

// A networked car of the game's client: answers "Honk" and sends its z each tick while it has one.
class ProbeCar : public engine::net::NetworkBehaviour, public engine::net::NetworkObservable {
 public:
  std::vector<std::pair<int, int32_t>> honks;  // sender, first argument
  std::vector<float> received;
  // Cleared to make a tick write no values at all, which is different from writing an unchanged z.
  bool writes = true;
  float z = 0;

  void Awake() override {
    OnRpc("Honk", [this](const NetworkArgs& args, const engine::net::NetworkMessageInfo& info) {
      const auto* n = engine::net::ArgAs<int32_t>(args, 0);
      // A call without a sender is kept under 0, and one whose first argument ArgAs cannot give as
      // an int32 under -1, so a bad call shows up as a mismatch instead of a null dereference.
      honks.push_back({info.sender ? info.sender->ActorNumber() : 0, n ? *n : -1});
    });
  }
  void OnNetworkSerialize(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo&) override {
    if (stream.IsWriting()) {
      // Writing and reading must agree on the layout: one float or nothing. The reading branch
      // skips a tick that yields no float.
      if (writes) stream.SendNext(z);
    } else if (const auto* value = stream.ReceiveNextAs<float>()) {
      received.push_back(*value);
    }
  }
};

class NetworkCallTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // Registered after the base SetUp so that both the game's Instantiate and a peer's "Car" build
    // a view with a ProbeCar. Unreliable is the mode in which the stream test expects a message
    // every serialization tick, even while z stays the same.
    engine::net::NetworkPrefabPool::Add({"Car", [](GameObject& root) {
                                           auto* view = root.AddComponent<NetworkView>();
                                           auto* car = root.AddComponent<ProbeCar>();
                                           view->observed.push_back(engine::Ref<engine::Component>(car));
                                           view->synchronization = engine::net::ViewSynchronization::Unreliable;
                                         }});
  }
  // Gives null both for a null object and for one without a ProbeCar, so one assertion covers a
  // failed Instantiate and a wrong prefab.
  ProbeCar* GameCar(GameObject* object) { return object ? object->GetComponent<ProbeCar>() : nullptr; }
  // Here from is a connection id, not an actor number.
  int CountSent(engine::net::NetOp op, int from) {
    int n = 0;
    for (const auto& m : sent)
      if (m.op == op && m.from == from) ++n;
    return n;
  }
  // A message on its way to the service has 0 in to, while one for a client carries that client's
  // connection id. Without this filter a stream would be counted on its way in and again for its
  // receivers. The list keeps growing, so a test clears it before the stretch it measures.
  void Tap() {
    service().AddTap([this](const engine::net::NetMessage& m) {
      if (m.to == 0) sent.push_back(m);
    });
  }
  std::vector<engine::net::NetMessage> sent;
};

TEST_F(NetworkCallTest, CallsReachTheirTargetsWithTheSenderTheServiceSaw) {
  ScriptedPeer a("Alice"), b("Bob"), c("Carol");
  GameHostsWith({&a, &b, &c});
  auto* car = GameCar(NetworkClient::Instantiate("Car", {}, Quaternion::identity()));
  ASSERT_NE(car, nullptr);
  const int view = car->networkView()->ViewID();
  // The ids seen in these tests fit actor number times 1000 plus a count from 1: the game's first
  // view is 1001, and that of Alice, actor 2, is 2001.
  EXPECT_EQ(view, 1001);
  EXPECT_TRUE(car->networkView()->IsMine());
  ASSERT_TRUE(Until([&] { return c.peer().HasView(view); }));
  EXPECT_EQ(c.peer().ViewOwner(view), 1);

  struct Case {
    const char* name;
    std::function<void()> send;
    std::vector<int> reached;  // actors that ran it: 1 is the game, 2..4 the scripted peers
  } cases[] = {
      {"all", [&] { car->networkView()->Rpc("Honk", RpcTarget::All, {int32_t{1}}); }, {1, 2, 3, 4}},
      {"others", [&] { car->networkView()->Rpc("Honk", RpcTarget::Others, {int32_t{2}}); }, {2, 3, 4}},
      {"master from Bob", [&] { b.peer().SendRpc(view, "Honk", RpcTarget::MasterClient, {int32_t{3}}); }, {1}},
      {"one player", [&] { a.peer().SendRpcTo(view, "Honk", 4, {int32_t{4}}); }, {4}},
      {"others from Carol", [&] { c.peer().SendRpc(view, "Honk", RpcTarget::Others, {int32_t{5}}); }, {1, 2, 3}},
  };
  ScriptedPeer* peers[] = {&a, &b, &c};
  // Case k sends k as its argument, and the loop compares it with tag, so a case added to the
  // table must take the next number in line.
  int32_t tag = 0;
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    ++tag;
    car->honks.clear();
    // Both records are emptied before the send, so that a call left from the previous case cannot
    // count as reached. The list comes back const, hence the cast.
    for (auto* p : peers) const_cast<std::vector<ScriptedPeer::Call>&>(p->calls()).clear();
    cs.send();
    // A fixed wait rather than Until, because the actors left out must also have had time to
    // receive a call by mistake.
    harness.StepSeconds(0.5f);
    std::vector<int> reached;
    // The game comes first and the peers in joining order, so reached is ascending, as the
    // expected lists are written.
    if (!car->honks.empty()) reached.push_back(1);
    for (auto* p : peers)
      if (!p->calls().empty()) reached.push_back(p->Actor());
    EXPECT_EQ(reached, cs.reached);
    for (auto* p : peers)
      for (const auto& call : p->calls()) EXPECT_EQ(std::get<int32_t>(call.args.at(0)), tag);
  }
  // The sender the receiver sees is the one the service stamped: Carol is actor 4.
  EXPECT_EQ(car->honks, (std::vector<std::pair<int, int32_t>>{{4, 5}}));
  // The lists still hold the last case, "others from Carol", since each pass clears them only just
  // before it sends.
  EXPECT_EQ(a.calls().front().sender, 4);
}

// Alice buffers three calls and Bob one, and Alice sends one more that is not kept. Nobody creates
// a view 7: the scripted peers record a call by its number whether or not the view exists.
TEST_F(NetworkCallTest, BufferedCallsReplayToALateJoinerInOrderAndGoWithTheirSender) {
  ScriptedPeer a("Alice"), b("Bob"), late("Late");
  GameHostsWith({&a, &b});
  for (int32_t i = 0; i < 3; ++i) a.peer().SendRpc(7, "Step", RpcTarget::OthersBuffered, {i});
  b.peer().SendRpc(7, "Step", RpcTarget::OthersBuffered, {int32_t{100}});
  a.peer().SendRpc(7, "Unkept", RpcTarget::Others, {});
  harness.StepSeconds(0.5f);

  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
  // Read as soon as the join is done, with no further step: the replay comes inside the RoomJoined
  // message, so the buffered calls are already recorded.
  std::vector<std::pair<int, int32_t>> seen;
  for (const auto& call : late.calls()) seen.push_back({call.sender, std::get<int32_t>(call.args.at(0))});
  EXPECT_EQ(seen, (std::vector<std::pair<int, int32_t>>{{2, 0}, {2, 1}, {2, 2}, {3, 100}}));

  // Alice leaves: her buffered calls go with her.
  a.peer().LeaveRoom();
  harness.StepSeconds(0.5f);
  ScriptedPeer later("Later");
  Connect(later);
  ASSERT_TRUE(later.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return later.peer().InRoom(); }));
  // Of the four buffered calls only Bob's 100 is left. Had Alice's stayed, the count would be 4.
  ASSERT_EQ(later.calls().size(), 1u);
  EXPECT_EQ(later.calls()[0].sender, 3);
}

// A car that tells the room its setup as it wakes, as a tuned car does.
class SetupOnWake : public engine::net::NetworkBehaviour {
 public:
  void Awake() override {
    // Awake runs wherever the object is built, so the IsMine check leaves the call to the client
    // that owns the view. Otherwise each copy would buffer a Setup of its own.
    if (networkView()->IsMine()) networkView()->Rpc("Setup", RpcTarget::AllBuffered, {int32_t{7}});
  }
};

// Awake sends Setup while Instantiate is still running, so the creation message has to go out
// before the object wakes. In the other order a receiver would get a call for a view it does not
// have yet.
TEST_F(NetworkCallTest, AViewIsCreatedBeforeTheCallsItMakesAsItWakes) {
  engine::net::NetworkPrefabPool::Add({"Tuned", [](GameObject& root) {
                                         root.AddComponent<NetworkView>();
                                         root.AddComponent<SetupOnWake>();
                                       }});
  ScriptedPeer a("Alice"), late("Late");
  GameHostsWith({&a});
  std::vector<engine::net::NetMessage> joined;
  // Takes the place of Tap because it must also keep the RoomJoined messages, whose replay field
  // holds what the room hands to a newcomer.
  service().AddTap([&](const engine::net::NetMessage& m) {
    if (m.to == 0) sent.push_back(m);
    if (m.op == engine::net::NetOp::RoomJoined) joined.push_back(m);
  });
  ASSERT_NE(NetworkClient::Instantiate("Tuned", {}, Quaternion::identity()), nullptr);
  harness.StepSeconds(0.5f);
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));

  // The order the service got them in, and the order the room's buffer hands them to a newcomer.
  auto order = [](const std::vector<engine::net::NetMessage>& messages) {
    std::vector<std::string> ops;
    for (const auto& m : messages) {
      // Only the game's first view counts. Its Instantiate becomes "made" and an Rpc with the text
      // Setup becomes "called Setup", so two message lists can be compared as words.
      if (m.number != 1001) continue;
      if (m.op == engine::net::NetOp::Instantiate) ops.push_back("made");
      if (m.op == engine::net::NetOp::Rpc) ops.push_back("called " + m.text);
    }
    return ops;
  };
  const std::vector<std::string> madeThenCalled{"made", "called Setup"};
  EXPECT_EQ(order(sent), madeThenCalled);
  ASSERT_FALSE(joined.empty());
  // The last RoomJoined is Late's, as nobody joins after it.
  EXPECT_EQ(order(joined.back().replay), madeThenCalled);
  // Alice was in the room for the live call, so she must not get it a second time from the buffer.
  ASSERT_EQ(a.calls().size(), 1u);
  EXPECT_EQ(a.calls()[0].method, "Setup");
}

TEST_F(NetworkCallTest, ViewsAreBuiltEverywhereAndOwnershipMoves) {
  ScriptedPeer a("Alice"), b("Bob");
  GameHostsWith({&a, &b});
  // The trailing "red" travels with the creation itself, so the game can read it from the view it
  // builds without waiting for a call.
  const int carOfAlice = a.PublishCar("Car", [](double) { return NetworkArgs{1.0f}; }, {std::string("red")});
  ASSERT_EQ(carOfAlice, 2001);
  ASSERT_TRUE(Until([&] { return NetworkView::Find(carOfAlice) != nullptr; }));
  auto* view = NetworkView::Find(carOfAlice);
  EXPECT_EQ(view->OwnerActorNr(), 2);
  EXPECT_FALSE(view->IsMine());
  EXPECT_EQ(std::get<std::string>(view->InstantiationData().at(0)), "red");

  // Transfer from the owner; a request to a view granted by its controller; a fixed view stays.
  ASSERT_TRUE(a.peer().TransferOwnership(carOfAlice, 3));
  // Waits for Alice's own record as well, so that the refused transfer below comes from a peer
  // that already knows the car is Bob's.
  ASSERT_TRUE(Until([&] { return view->OwnerActorNr() == 3 && a.peer().ViewOwner(carOfAlice) == 3; }));
  a.peer().TransferOwnership(carOfAlice, 1);
  harness.StepSeconds(0.5f);
  EXPECT_EQ(view->OwnerActorNr(), 3) << "only the controller may give it away";
  auto* mine = GameCar(NetworkClient::Instantiate("Car", {}, Quaternion::identity()));
  mine->networkView()->ownershipTransfer = engine::net::OwnershipOption::Fixed;
  const int myView = mine->networkView()->ViewID();
  ASSERT_TRUE(Until([&] { return b.peer().HasView(myView); }));
  b.peer().RequestOwnership(myView);
  harness.StepSeconds(0.5f);
  EXPECT_EQ(mine->networkView()->OwnerActorNr(), 1) << "a fixed view stays with its owner";
  // The option is looked at when a request is handled, so changing it on the controller's view
  // after creation is enough: the same request that failed above now goes through.
  mine->networkView()->ownershipTransfer = engine::net::OwnershipOption::Request;
  b.peer().RequestOwnership(myView);
  ASSERT_TRUE(Until([&] { return mine->networkView()->OwnerActorNr() == 3; }));
  EXPECT_FALSE(mine->networkView()->IsMine());

  // When Bob leaves, what he owns falls to the master's control; a car goes only with its maker.
  b.peer().LeaveRoom();
  ASSERT_TRUE(Until([&] { return view->ControllerActorNr() == 1; }));
  EXPECT_TRUE(view->IsMine());
  EXPECT_TRUE(mine->networkView()->IsMine());
  // Alice made 2001 and gave it to Bob, yet it still goes when she leaves. The other car was Bob's
  // when he left, but the game made it, so it outlives both peers.
  a.peer().LeaveRoom();
  ASSERT_TRUE(Until([&] { return NetworkView::Find(carOfAlice) == nullptr; }));
  EXPECT_NE(NetworkView::Find(myView), nullptr);
}

TEST_F(NetworkCallTest, RoomObjectsStayWhenTheirMasterLeavesAndFollowTheMasterRole) {
  ScriptedPeer master("Master"), late("Late");
  // The scripted peer is the master at first, so the game can be refused a room object now and
  // take over the role later.
  GameJoins(master);
  EXPECT_EQ(NetworkClient::InstantiateRoomObject("Car", {}, Quaternion::identity()), nullptr)
      << "only the master makes room objects";
  const int shared = master.peer().InstantiateRoomObjectView("Car", {}, Quaternion::identity());
  const int own = master.peer().InstantiateView("Car", {}, Quaternion::identity());
  ASSERT_TRUE(Until([&] { return NetworkView::Find(shared) && NetworkView::Find(own); }));
  // Owner 0 marks an object that belongs to the room. With no player to own it, its controller is
  // whoever is master at the time.
  EXPECT_EQ(NetworkView::Find(shared)->OwnerActorNr(), 0);
  EXPECT_EQ(NetworkView::Find(shared)->ControllerActorNr(), master.Actor());

  master.peer().LeaveRoom();
  // Waits for both effects of the leave, the new master and the removal of the player's own car,
  // so that the shared car is checked after the clean-up.
  ASSERT_TRUE(Until([&] { return game().IsMasterClient() && NetworkView::Find(own) == nullptr; }));
  ASSERT_NE(NetworkView::Find(shared), nullptr) << "the room's object went with the player who made it";
  // IsMine goes by the controller rather than the owner, so it holds on the new master although
  // the game neither made nor was given this car.
  EXPECT_TRUE(NetworkView::Find(shared)->IsMine());
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
  // A newcomer learns of views from what the service kept, so this shows that the removal took
  // place there too and not only in the game.
  EXPECT_TRUE(late.peer().HasView(shared));
  EXPECT_FALSE(late.peer().HasView(own));
}

TEST_F(NetworkCallTest, StreamsFollowTheRatesAndAnEmptyTickSendsNothing) {
  ScriptedPeer a("Alice");
  GameHostsWith({&a});
  Tap();
  game().SetSendRate(20);
  game().SetSerializationRate(10);
  auto* car = GameCar(NetworkClient::Instantiate("Car", {}, Quaternion::identity()));
  const int view = car->networkView()->ViewID();
  ASSERT_TRUE(Until([&] { return a.peer().HasView(view); }));
  sent.clear();
  harness.StepSeconds(2.0f);
  // Ten a second for two seconds makes 20. One either way is allowed for where the stretch begins
  // and ends between two ticks.
  const int perTwoSeconds = CountSent(engine::net::NetOp::Serialize, game().ConnectionId());
  EXPECT_GE(perTwoSeconds, 19);
  EXPECT_LE(perTwoSeconds, 21) << "ten a second";
  EXPECT_FALSE(a.streams().at(view).empty());

  car->writes = false;
  sent.clear();
  harness.StepSeconds(1.0f);
  EXPECT_EQ(CountSent(engine::net::NetOp::Serialize, game().ConnectionId()), 0) << "nothing written, nothing sent";

  // Unchanged state is not sent again when the view syncs on change only.
  car->writes = true;
  car->networkView()->synchronization = engine::net::ViewSynchronization::UnreliableOnChange;
  // Half a second covers about five serialization ticks, so a last state sent after the change of
  // mode falls before the count begins.
  harness.StepSeconds(0.5f);
  sent.clear();
  harness.StepSeconds(1.0f);
  EXPECT_EQ(CountSent(engine::net::NetOp::Serialize, game().ConnectionId()), 0);
  // z has been 0 until here, so a 5 at Alice's end can only come from a state sent after this
  // change.
  car->z = 5;
  ASSERT_TRUE(Until([&] { return !a.streams().at(view).empty() && std::get<float>(a.streams().at(view).back()[0]) == 5; }));
}

// A stream speaks for its view only when the view's controller sends it; anyone else's is dropped
// by the service, whatever sequence number it claims.
TEST_F(NetworkCallTest, OnlyTheControllerStreamsAView) {
  ScriptedPeer a("Alice"), b("Bob");
  GameHostsWith({&a, &b});
  auto* car = GameCar(NetworkClient::Instantiate("Car", {}, Quaternion::identity()));
  // Set before any time passes, so the car has streamed nothing and an entry for this view at
  // Alice's end could only come from Bob's message.
  car->writes = false;
  const int view = car->networkView()->ViewID();
  ASSERT_TRUE(Until([&] { return a.peer().HasView(view) && b.peer().HasView(view); }));
  engine::net::WireWriter writer;
  writer.WriteValues({99.0f});
  engine::net::NetMessage forged;
  forged.op = engine::net::NetOp::Serialize;
  forged.from = b.peer().ConnectionId();
  forged.number = view;
  // For a stream, target holds the sequence number. 1 << 30 is 1073741824, far beyond what the car
  // has reached, so the message cannot be dropped merely for being old.
  forged.target = 1 << 30;
  forged.reliable = true;
  forged.payload = writer.Take();
  service().Post(forged);
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(a.streams().count(view)) << "Bob's stream for the game's car reached Alice";

  // The same bytes from the controller go through.
  car->writes = true;
  // This also shows that Bob's high number was not remembered: if it had been, the car's own
  // states would look out of date and never arrive.
  car->z = 7;
  ASSERT_TRUE(Until([&] { return a.streams().count(view) && !a.streams().at(view).empty(); }));
  EXPECT_EQ(std::get<float>(a.streams().at(view).back()[0]), 7);
}

TEST_F(NetworkCallTest, LossAndReorderingTouchStreamsNeverReliableCalls) {
  engine::net::LinkConditions conditions;
  conditions.latencyMs = 40;
  conditions.jitterMs = 60;
  conditions.lossRate = 0.3f;
  conditions.reorderRate = 0.3f;
  // A fixed seed keeps the random losses the same from run to run, so the checks below do not
  // depend on luck.
  conditions.seed = 7;
  auto transport = std::make_unique<engine::net::InProcessTransport>(conditions);
  // The service takes ownership of the transport, and this pointer is kept only to read Lost() at
  // the end, while the service still holds it.
  auto* lossy = transport.get();
  // Installed before anyone connects, so joining and creating the view go over the poor link as
  // well.
  service().SetTransport(std::move(transport));
  ScriptedPeer a("Alice");
  GameHostsWith({&a});
  auto* car = GameCar(NetworkClient::Instantiate("Car", {}, Quaternion::identity()));
  // The arguments count from 0 to 39, so comparing each with its index later proves both arrival
  // and order.
  for (int32_t i = 0; i < 40; ++i) car->networkView()->Rpc("Honk", RpcTarget::Others, {i});
  const int view = car->networkView()->ViewID();
  for (int tick = 0; tick < 60; ++tick) {
    // Each step gives z a larger value, so the received states can be put in order by value alone.
    car->z = static_cast<float>(tick);
    harness.StepSeconds(0.1f);
  }
  // Gives delayed messages another second to arrive before the totals are taken.
  harness.StepSeconds(1.0f);
  ASSERT_EQ(a.calls().size(), 40u) << "reliable calls all arrive";
  for (int32_t i = 0; i < 40; ++i) EXPECT_EQ(std::get<int32_t>(a.calls()[i].args[0]), i) << "in order";
  EXPECT_GT(lossy->Lost(), 0);
  const auto& states = a.streams().at(view);
  EXPECT_LT(states.size(), 60u) << "some states were lost";
  for (size_t i = 1; i < states.size(); ++i)
    EXPECT_GT(std::get<float>(states[i][0]), std::get<float>(states[i - 1][0])) << "a late state never replaces a newer one";
}

TEST_F(NetworkCallTest, MalformedBytesFromAPeerAreDroppedWithOneWarning) {
  ScriptedPeer a("Alice");
  GameHostsWith({&a});
  engine::net::NetMessage bad;
  bad.op = engine::net::NetOp::Rpc;
  // The message goes straight into the client's Receive, so the fields that a delivered call would
  // carry, its receiver and its sender's actor number, are filled in by hand.
  bad.to = game().ConnectionId();
  bad.actor = 2;
  bad.number = 1;
  bad.text = "Honk";
  bad.payload = {1, 0, 0, 0, 99};  // one value of an unknown type
  // Cleared here so that the count covers only the three bad messages below.
  log().Clear();
  game().Receive(bad);
  bad.payload = {0xff, 0xff, 0xff, 0x7f};  // a count far beyond the bytes
  game().Receive(bad);
  bad.op = engine::net::NetOp::RoomProperties;
  bad.payload = {1, 0, 0, 0, 0, 1, 0, 0, 0, 'k', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // a vector in a table
  game().Receive(bad);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1) << "one warning per sender";
  // The one warning describes the first drop, the remote call. The two after it are silent, so a
  // peer that keeps sending bad bytes does not fill the log.
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "Dropped a malformed remote call from player 2"));
  EXPECT_FALSE(game().CurrentRoom()->CustomProperties().Contains("k"));

  // The service checks tables it keeps too.
  engine::net::NetMessage rogue;
  rogue.op = engine::net::NetOp::SetRoomProperties;
  rogue.from = a.peer().ConnectionId();
  rogue.payload = {5};
  // Posted to the service instead of handed to the game, so it is the service that reads the
  // table.
  service().Post(rogue);
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "[NetworkService] Dropped a malformed room table"));
}

TEST_F(NetworkCallTest, EventsAndTheMastersClosingOfAConnection) {
  ScriptedPeer a("Alice"), b("Bob");
  GameHostsWith({&a, &b});
  engine::net::RaiseEventOptions toMaster;
  toMaster.receivers = engine::net::EventReceivers::MasterClient;
  struct Listener : engine::net::NetworkCallbacks {
    std::vector<int> senders;
    void OnEvent(const engine::net::EventData& e) override {
      if (e.code == 10) senders.push_back(e.sender);
    }
  } listener;
  // The client gets a bare pointer to a local object, so the listener has to be taken off again
  // before the test ends.
  game().AddCallbackTarget(&listener);
  ASSERT_TRUE(b.peer().RaiseEvent(10, {}, toMaster));
  ASSERT_TRUE(Until([&] { return !listener.senders.empty(); }));
  EXPECT_EQ(listener.senders, std::vector<int>{3});
  EXPECT_FALSE(a.Saw("event 10")) << "only the master hears it";

  EXPECT_FALSE(game().CloseConnection(game().CurrentRoom()->GetPlayer(3))) << "not enabled";
  // Being master is not enough: the same call for the same player was refused just above and is
  // accepted once this is on.
  game().SetEnableCloseConnection(true);
  ASSERT_TRUE(game().CloseConnection(game().CurrentRoom()->GetPlayer(3)));
  // Bob loses his connection altogether, not just his place in the room, while Alice simply sees
  // player 3 leave.
  ASSERT_TRUE(Until([&] { return b.peer().IsFullyDisconnected(); }));
  EXPECT_EQ(b.log().back(), "disconnected DisconnectMessage");
  EXPECT_TRUE(a.peer().InRoom()) << "only the named player goes";
  ASSERT_TRUE(Until([&] { return a.Saw("left 3"); }));
  game().RemoveCallbackTarget(&listener);
}

}  // namespace
