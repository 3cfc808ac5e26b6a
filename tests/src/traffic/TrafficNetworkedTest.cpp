/*
 * Plays the game against scripted peers in one room and checks who makes, shows, hides and drives
 * the traffic cars that are room objects. The game is the master in some tests and joins another
 * master in others. Cars are matched across clients by view id, and the peers' recorded calls tell
 * which orders reached whom. Messages take frames to arrive, so the tests wait with Until before
 * they compare.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkView.h"
#include "online/LN_NetplayObserver.h"
#include "scenarios/HubScene.h"
#include "scenarios/TrafficScene.h"
#include "support/NetworkTestSupport.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

namespace net = engine::net;
constexpr int kHub = LN_NetplayHandler::SceneViewId;
constexpr int kPool = LN_TrafficPooling::SceneViewId;

class TrafficNetworkedTest : public nettest::NetworkTest {
 protected:
  // The preference and the hub must be in place before a test builds its TrafficScene. Tests that
  // need another aggression call SetRunTraffic again before making their scene.
  void SetUp() override {
    NetworkTest::SetUp();
    test::SetRunTraffic(6, 100, 40);
    engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    hubtest::MakeHub();
    // The lobby makes the observer before it joins a room.
    LN_NetplayObserver::Instance();
  }

  /// The race scene with its traffic as room objects.
  static void Networked(test::TrafficScene& scene) { scene.pool->simpleTrafficOnline = false; }

  /// View ids the hub's show (or hide) orders named to a peer.
  static std::multiset<int> Named(const net::ScriptedPeer& peer, const std::string& method) {
    // A multiset keeps repeats, so a car that was shown twice fails the comparison with the list
    // of cars, which holds each id once.
    std::multiset<int> ids;
    for (const auto& call : peer.calls())
      if (call.viewId == kHub && call.method == method)
        if (const auto* id = net::ArgAs<int32_t>(call.args, 0)) ids.insert(*id);
    return ids;
  }
  static int ViewOf(const engine::Ref<LN_TrafficCar>& car) {
    return car->GetComponent<net::NetworkView>()->ViewID();
  }
};

TEST_F(TrafficNetworkedTest, TheMastersRoomCarsShowEverywhereAndAnAskIsAnsweredToTheAskerAlone) {
  net::ScriptedPeer a("A"), late("Late");
  GameHostsWith({&a});
  test::TrafficScene scene;
  Networked(scene);
  ASSERT_TRUE(Until([&] { return !scene.pool->_trafficCars.empty(); }));
  harness.StepFrames(10);

  // Sorted by what is active on the master now: the first peer must have been told to show exactly
  // the active cars.
  std::multiset<int> active, hidden;
  for (const auto& car : scene.pool->_trafficCars) {
    ASSERT_TRUE(car->GetComponent<net::NetworkView>()) << "a traffic car that is not a room object";
    const int id = ViewOf(car);
    EXPECT_TRUE(a.peer().HasView(id));
    // Owner 0 stands for the room itself, so the cars outlast the player who made them.
    EXPECT_EQ(a.peer().ViewOwner(id), 0) << "owned by the master, so it would leave with it";
    (car->gameObject()->activeSelf() ? active : hidden).insert(id);
  }
  EXPECT_EQ(Named(a, "EnableTrafficvehicleRPC"), active);

  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
  // Taken after the late peer has joined and before it asks, so that only orders sent by the
  // answer can make a difference.
  const auto shownToA = Named(a, "EnableTrafficvehicleRPC");
  late.peer().SendRpc(kPool, "AskData", net::RpcTarget::MasterClient);
  ASSERT_TRUE(Until([&] { return Named(late, "EnableTrafficvehicleRPC").size() == active.size(); }));
  // The wait above ends once enough show orders have come; these frames let the hide orders and
  // any surplus arrive too.
  harness.StepFrames(5);
  EXPECT_EQ(Named(late, "EnableTrafficvehicleRPC"), active);
  EXPECT_EQ(Named(late, "DisableTrafficvehicleRPC"), hidden);
  EXPECT_EQ(Named(a, "EnableTrafficvehicleRPC"), shownToA) << "the answer reached another player";
}

// The old master makes three cars, hides the second and leaves. The game must then own all three,
// but count only the first and third as traffic on the road.
TEST_F(TrafficNetworkedTest, ANewMasterTakesOverTheRoomCarsItWasShown) {
  net::ScriptedPeer master("Master");
  GameJoins(master);
  test::TrafficScene scene;
  Networked(scene);
  ASSERT_TRUE(Until([&] {
    for (const auto& call : master.calls())
      if (call.method == "AskData") return true;
    return false;
  }));
  EXPECT_TRUE(scene.pool->_trafficCars.empty()) << "a client makes no traffic of its own";

  const std::string path =
      LN_TrafficPooling::NetworkedPath(*TrafficCarTemplates::CarList()->trafficCars.front().trafficCar);
  std::vector<int> ids;
  for (float z : {60.0f, 120.0f, 180.0f})
    ids.push_back(master.peer().InstantiateRoomObjectView(path, {5.6f, 0, z}, engine::Quaternion::identity()));
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(ids.back()) != nullptr; }));
  master.peer().SendRpc(kHub, "DisableTrafficvehicleRPC", net::RpcTarget::Others, {int32_t{ids[1]}});
  ASSERT_TRUE(Until([&] { return !net::NetworkView::Find(ids[1])->gameObject()->activeSelf(); }));

  // Only two players are in the room, so the game becomes master when this one leaves.
  ASSERT_TRUE(master.peer().LeaveRoom());
  ASSERT_TRUE(Until([&] { return game().IsMasterClient(); }));
  harness.StepFrames(2);
  std::set<int> live;
  for (const auto& car : scene.pool->_trafficCars) live.insert(ViewOf(car));
  EXPECT_EQ(live, (std::set<int>{ids[0], ids[2]}));
  // The set above would swallow a car listed twice; the plain count does not.
  EXPECT_EQ(scene.pool->_trafficCars.size(), 2u);
  for (int id : ids) EXPECT_TRUE(net::NetworkView::Find(id)->IsMine());
  // The hidden one waits in its template's queue and is the next car drawn from it.
  auto* parked = net::NetworkView::Find(ids[1])->GetComponent<LN_TrafficCar>();
  EXPECT_EQ(scene.pool->GetPooledTrafficCar(scene.pool->GetSourcePrefabFor(parked)), parked);
}

// At aggression 100 a car's first periodic lane check comes within 22.5 s. A forced change wish
// is used up by that check, so a wish still standing afterwards means no check ran.
class TrafficLaneCheckTest : public TrafficNetworkedTest {
 protected:
  bool ForcedWishSurvives(LN_TrafficCar* car) {
    harness.Step();
    // Set after one step, so that the car's start-up cannot clear it. The 23 s that follow outlast
    // the 22.5 s in which the first check must come.
    car->changeLinesForce = true;
    harness.StepSeconds(23);
    return car->changeLinesForce;
  }
};

TEST_F(TrafficLaneCheckTest, TheMastersOwnRoomCarsCheckTheirLanes) {
  // Replaces the 40 from SetUp, as the time limit for the first check holds for aggression 100.
  test::SetRunTraffic(6, 100, 100);
  net::ScriptedPeer a("A");
  GameHostsWith({&a});
  test::TrafficScene scene;
  Networked(scene);
  ASSERT_TRUE(Until([&] { return !scene.DrivingCars().empty(); }));
  EXPECT_FALSE(ForcedWishSurvives(scene.DrivingCars().front()));
}

TEST_F(TrafficLaneCheckTest, ARoomCarAnotherClientDrivesDoesNotCheckItsLanesHere) {
  test::SetRunTraffic(6, 100, 100);
  net::ScriptedPeer master("Master");
  GameJoins(master);
  test::TrafficScene scene;
  Networked(scene);
  const std::string path =
      LN_TrafficPooling::NetworkedPath(*TrafficCarTemplates::CarList()->trafficCars.front().trafficCar);
  const int id = master.peer().InstantiateRoomObjectView(path, {5.6f, 0, 60}, engine::Quaternion::identity());
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(id) != nullptr; }));
  auto* car = net::NetworkView::Find(id)->GetComponent<LN_TrafficCar>();
  ASSERT_NE(car, nullptr);
  // Without this the test would prove nothing: a car of our own would be expected to use up the
  // wish.
  ASSERT_FALSE(car->GetComponent<net::NetworkView>()->IsMine());
  EXPECT_TRUE(ForcedWishSurvives(car));
}

}  // namespace
