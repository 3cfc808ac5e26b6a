/*
 * Checks in which scene remote calls and spawned objects land when they reach the game's client
 * around a scene load. Listeners and cars write to the shared list arrivals, naming the scene they
 * are in, so its order and its suffixes are what the tests compare. Prepare empties that list and
 * puts the client back in "Menu", and is run again after a Restart. MasterRaces gives a room its
 * past before the game joins it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::net::NetworkArgs;
using engine::net::NetworkView;
using engine::net::RpcTarget;
using engine::net::ScriptedPeer;
using nettest::NetworkTest;
using List = std::vector<std::string>;

// What reached this client's scene objects, as "what in <scene>", in arrival order.
List arrivals;

std::string Where(const engine::Component& c) { return c.gameObject()->scene().name(); }

// The race's own listener: a scene view that only the race scenes have.
class Listener : public engine::net::NetworkBehaviour {
 public:
  void Awake() override {
    for (const char* method : {"Hello", "After"})
      OnRpc(method, [this, method](const NetworkArgs&, const engine::net::NetworkMessageInfo&) {
        // Where runs when the call arrives, so the entry names the scene the listener is in at
        // that moment.
        arrivals.push_back(std::string(method) + " in " + Where(*this));
      });
  }
};

// Another player's car: says where it was built.
class Probe : public engine::MonoBehaviour {
 public:
  void Awake() override { arrivals.push_back("car in " + Where(*this)); }
};

constexpr int kListenerView = 7;

// Both race scenes share this builder and its fixed view id, so a call to that id finds a listener
// in either one, and the recorded name tells which scene got it.
void RaceScene(engine::Scene) {
  auto* go = GameObject::Create("Listener");
  go->AddComponent<NetworkView>()->viewId = kListenerView;
  go->AddComponent<Listener>();
}

class NetworkSceneLoadTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Prepare();
  }
  void Prepare() {
    arrivals.clear();
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Race", RaceScene);
    engine::SceneManager::RegisterScene("Race 2", RaceScene);
    engine::SceneManager::SetBuildList({"Menu", "Race", "Race 2"});
    engine::SceneManager::LoadSceneNow(0);
    engine::net::NetworkPrefabPool::Add({"Car", [](GameObject& root) {
                                           root.AddComponent<NetworkView>();
                                           root.AddComponent<Probe>();
                                         }});
    game().SetAutomaticallySyncScene(true);
  }
  std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

  // The scripted master is in the race already: it has called, spawned its car and called again.
  int MasterRaces(ScriptedPeer& master) {
    // EXPECT is used here because the ASSERT macros return without a value, which a method
    // returning the car's id cannot do.
    Connect(master);
    EXPECT_TRUE(master.peer().CreateRoom("R", {}));
    EXPECT_TRUE(Until([&] { return master.peer().InRoom(); }));
    EXPECT_TRUE(master.peer().LoadLevel("Race"));
    master.peer().SendRpc(kListenerView, "Hello", RpcTarget::OthersBuffered);
    int car = master.peer().InstantiateView("Car", {0, 0, 40}, Quaternion::identity());
    // Together with the buffered call and the car before it, this fixes the order a joiner must
    // see: call, object, call.
    master.peer().SendRpc(kListenerView, "After", RpcTarget::OthersBuffered);
    harness.StepFrames(3);
    return car;
  }
};

TEST_F(NetworkSceneLoadTest, AJoinerGetsWhatCameBeforeItsLoadFinishedInsideTheRoomsScene) {
  ScriptedPeer master("Master");
  const int car = MasterRaces(master);
  ConnectGame();
  ASSERT_TRUE(game().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return arrivals.size() == 3; }));
  EXPECT_EQ(arrivals, (List{"Hello in Race", "car in Race", "After in Race"}));
  ASSERT_NE(NetworkView::Find(car), nullptr);
  EXPECT_EQ(Where(*NetworkView::Find(car)), "Race");
  harness.StepFrames(5);
  EXPECT_EQ(arrivals.size(), 3u) << "delivered once";
}

TEST_F(NetworkSceneLoadTest, LeavingOrDisconnectingWhileTheSceneLoadsDropsWhatWaited) {
  for (bool disconnect : {false, true}) {
    SCOPED_TRACE(disconnect ? "disconnect" : "leave");
    Restart();
    Prepare();
    ScriptedPeer master("Master");
    const int car = MasterRaces(master);
    // Late in the frame the join arrived in, before its end loads the race.
    bool acted = false;
    // Acts in the first frame in which the game is in the room, and acted keeps it to that one
    // time. Finding "Menu" still active proves that the load is pending at this point.
    const int hook = engine::PlayerLoop::AddCallback(engine::LoopStage::LateUpdate, [&] {
      if (acted || !game().InRoom()) return;
      acted = true;
      EXPECT_EQ(Active(), "Menu");
      if (disconnect)
        game().Disconnect();
      else
        EXPECT_TRUE(game().LeaveRoom());
    });
    ConnectGame();
    ASSERT_TRUE(game().JoinRoom("R"));
    ASSERT_TRUE(Until([&] { return acted; }));
    // The callback refers to variables of this pass through the loop, so it has to go before they
    // do.
    engine::PlayerLoop::RemoveCallback(hook);
    harness.StepSeconds(1);
    EXPECT_EQ(Active(), "Race") << "the load itself goes on";
    // "Race" is active and has a listener, so an empty list means that the calls were dropped, not
    // that nobody was there to receive them.
    EXPECT_TRUE(arrivals.empty());
    EXPECT_FALSE(game().HasView(car));
    EXPECT_EQ(NetworkView::Find(car), nullptr);
  }
}

TEST_F(NetworkSceneLoadTest, TheMastersLoadHoldsCallsUntilItsLastLoadIsDone) {
  struct Case {
    List loads;
    const char* endsIn;
  } cases[] = {
      {{"Race"}, "Race"},
      {{"Race", "Race 2"}, "Race 2"},     // replaced: nothing reaches the first
      {{"Race 2", "Nowhere"}, "Race 2"},  // a load that cannot start leaves the earlier one to wait for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loads.back());
    Restart();
    Prepare();
    ScriptedPeer guest("Guest");
    guest.peer().SetSendRate(100);  // its call goes out within the frame that loads
    GameHostsWith({&guest});
    harness.StepFrames(2);
    // LoadLevel returns true even for "Nowhere", which is not in the build list, so its result
    // does not tell whether the scene can be loaded.
    for (const auto& scene : c.loads) ASSERT_TRUE(game().LoadLevel(scene));
    guest.peer().SendRpc(kListenerView, "Hello", RpcTarget::Others);
    int calls = 0;
    // Counts the calls addressed to the game during the frame that loads. Without this, a call
    // arriving a frame later would give the same arrivals without ever having been held.
    const int tap = service().AddTap([&](const engine::net::NetMessage& m) {
      if (m.op == engine::net::NetOp::Rpc && m.to == game().ConnectionId()) ++calls;
    });
    harness.StepFrames(1);
    service().RemoveTap(tap);
    ASSERT_EQ(calls, 1) << "the call reached the client before the frame's end loaded the scene";
    EXPECT_EQ(Active(), c.endsIn);
    EXPECT_EQ(arrivals, List{std::string("Hello in ") + c.endsIn});
  }
}

}  // namespace
