#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkView.h"
#include "online/LN_NetplayObserver.h"
#include "scenarios/TrafficScene.h"
#include "support/NetworkTestSupport.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficSpawnRecord.h"

namespace {

using engine::Vector3;
namespace net = engine::net;
constexpr int kView = LN_TrafficPooling::SceneViewId;

class TrafficReplicationTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    test::SetRunTraffic(6, 100, 40);
    engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    // The lobby makes the observer before it joins a room.
    LN_NetplayObserver::Instance();
  }

  static int CallsTo(const net::ScriptedPeer& peer, const std::string& method) {
    int n = 0;
    for (const auto& call : peer.calls()) n += call.method == method && call.viewId == kView;
    return n;
  }

  static TrafficSpawnRecord Record(int slot, float x, float z, int32_t startMs, bool opposite = false) {
    return {slot, 1, 2, {x, 0, z}, startMs, opposite, 20};
  }

  static void SendBatch(net::ScriptedPeer& from, const std::vector<TrafficSpawnRecord>& records) {
    from.peer().SendRpc(kView, "SimpleSpawnBatchRPC", net::RpcTarget::Others, TrafficSpawnRecord::BatchArgs(records));
  }

  /// Every live car sits in at most one slot and once in the live list.
  static void ExpectNoDuplicates(const LN_TrafficPooling& pool) {
    std::set<const LN_TrafficCar*> inSlots, live;
    for (const auto& car : pool.slots)
      if (car) {
        EXPECT_TRUE(inSlots.insert(car.get()).second) << "a car in two slots";
      }
    for (const auto& car : pool._trafficCars)
      if (car) {
        EXPECT_TRUE(live.insert(car.get()).second) << "a car twice in the live list";
      }
  }
};

TEST_F(TrafficReplicationTest, AJoiningClientAsksAndFollowsOnlyTheMastersRecords) {
  net::ScriptedPeer master("Master"), stranger("Stranger");
  GameJoins(master, {&stranger});
  test::TrafficScene scene;
  ASSERT_TRUE(Until([&] { return CallsTo(master, "AskData") == 1; }));
  EXPECT_EQ(CallsTo(stranger, "AskData"), 0);
  EXPECT_TRUE(scene.pool->_trafficCars.empty()) << "a client makes no traffic of its own";

  // Forged traffic from a player who is not the master counts for nothing.
  SendBatch(stranger, {Record(0, 5.6f, 50, master.peer().ServerTimestamp())});
  stranger.peer().SendRpc(kView, "SimpleSpawnRPC", net::RpcTarget::Others,
                          Record(1, 5.6f, 50, master.peer().ServerTimestamp()).ToArgs());
  harness.StepFrames(20);
  EXPECT_FALSE(scene.pool->SimpleTrafficReceived());
  EXPECT_TRUE(scene.pool->_trafficCars.empty());

  // Mismatched arrays and a slot beyond the table are dropped; the rest of a good batch lands.
  net::NetworkArgs bad = TrafficSpawnRecord::BatchArgs({Record(0, 1.9f, 10, 0)});
  bad[6] = std::vector<float>{20, 20};
  master.peer().SendRpc(kView, "SimpleSpawnBatchRPC", net::RpcTarget::Others, bad);
  int32_t t0 = master.peer().ServerTimestamp();
  SendBatch(master, {Record(0, 1.9f, 10, t0), Record(2, 9.3f, 300, t0 - 1000, true),
                     Record(LN_TrafficPooling::MaxSlots, 1.9f, 0, t0)});
  ASSERT_TRUE(Until([&] { return scene.pool->SimpleTrafficReceived(); }));
  ASSERT_EQ(scene.pool->_trafficCars.size(), 2u);
  EXPECT_EQ(scene.pool->slots.size(), 3u);

  harness.StepSeconds(2);
  LN_TrafficCar* ahead = scene.pool->GetSlot(0);
  LN_TrafficCar* oncoming = scene.pool->GetSlot(2);
  ASSERT_TRUE(ahead && oncoming);
  double seconds = static_cast<uint32_t>(game().ServerTimestamp() - static_cast<uint32_t>(t0)) / 1000.0;
  EXPECT_NEAR(ahead->transform()->position().z, 10 + 20 * seconds, 1.5);
  EXPECT_NEAR(oncoming->transform()->position().z, 300 - 20 * (seconds + 1), 1.5);
  EXPECT_NEAR(ahead->transform()->position().x, 1.9f, 1e-3);
  EXPECT_TRUE(ahead->Velocity().Equals({0, 0, 20}));

  // Asked straight, a client that is not the master answers nothing: the traffic it shows is the master's.
  const int self = game().LocalPlayer()->ActorNumber();
  stranger.peer().SendRpcTo(kView, "AskData", self, {});
  harness.StepFrames(20);
  int answers = 0;
  for (const auto& call : stranger.calls()) answers += call.viewId == kView && call.sender == self;
  EXPECT_EQ(answers, 0);

  // A later record for an occupied slot returns the old car first; a clearing only hides it.
  master.peer().SendRpc(kView, "SimpleSpawnRPC", net::RpcTarget::Others, Record(0, 5.6f, 80, t0).ToArgs());
  master.peer().SendRpc(kView, "SimpleClearRPC", net::RpcTarget::Others, {int32_t{2}});
  ASSERT_TRUE(Until([&] { return !oncoming->gameObject()->activeSelf(); }));
  EXPECT_NE(scene.pool->GetSlot(0), nullptr);
  EXPECT_NEAR(scene.pool->GetSlot(0)->transform()->position().x, 5.6f, 1e-3);
  EXPECT_EQ(scene.pool->_trafficCars.size(), 2u);
  ExpectNoDuplicates(*scene.pool);
  // The slot's first car went back to the pool (or is the one re-used), never left driving on its own.
  EXPECT_TRUE(scene.pool->GetSlot(0) == ahead || !ahead->gameObject()->activeSelf());
}

TEST_F(TrafficReplicationTest, TheMasterSendsItsTrafficToAllAndAnswersAnAskOnlyToTheAsker) {
  net::ScriptedPeer a("A"), b("B");
  GameHostsWith({&a, &b});
  test::TrafficScene scene;
  ASSERT_TRUE(Until([&] { return CallsTo(a, "SimpleSpawnBatchRPC") == 1 && CallsTo(b, "SimpleSpawnBatchRPC") == 1; }));
  a.peer().SendRpc(kView, "AskData", net::RpcTarget::MasterClient);
  ASSERT_TRUE(Until([&] { return CallsTo(a, "SimpleSpawnBatchRPC") == 2; }));
  harness.StepFrames(10);
  EXPECT_EQ(CallsTo(b, "SimpleSpawnBatchRPC"), 1);

  std::vector<TrafficSpawnRecord> records;
  ASSERT_TRUE(TrafficSpawnRecord::FromBatchArgs(a.calls().back().args, records));
  size_t active = 0;
  for (const auto& car : scene.pool->_trafficCars) active += car && car->gameObject()->activeSelf();
  EXPECT_EQ(records.size(), active);
  for (const auto& r : records) EXPECT_EQ(scene.pool->GetSlot(r.slot)->RouteStartMs(), r.startMs);

  // Nobody but the master places traffic on the master either.
  size_t before = scene.pool->_trafficCars.size();
  b.peer().SendRpc(kView, "SimpleSpawnRPC", net::RpcTarget::Others, Record(40, 1.9f, 0, 0).ToArgs());
  harness.StepFrames(10);
  EXPECT_EQ(scene.pool->_trafficCars.size(), before);

  // Out of the room the pool goes on recycling until the menu loads, and announces nothing.
  auto driveOn = [&] {
    for (int frame = 0; frame < 600; ++frame) {
      scene.camera->transform()->SetPosition(scene.camera->transform()->position() + Vector3(0, 0, 5));
      harness.Step();
    }
  };
  scene.race->gameStarted = true;
  const int announced = CallsTo(a, "SimpleSpawnRPC");
  driveOn();
  ASSERT_GT(CallsTo(a, "SimpleSpawnRPC"), announced) << "the drive recycles cars";
  ASSERT_TRUE(net::NetworkClient::LeaveRoom());
  ASSERT_TRUE(Until([&] { return !game().InRoom(); }));
  driveOn();
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "outside a room"));
}

TEST_F(TrafficReplicationTest, TheMasterWaitsForTheRoomsInformationAndItsCarsDriveTheirRoutes) {
  net::ScriptedPeer a("A");
  GameHostsWith({&a});
  LN_NetplayObserver::Instance()->receivedRoomInfo = false;
  test::TrafficScene scene;
  harness.StepFrames(20);
  EXPECT_TRUE(scene.pool->_trafficCars.empty()) << "in the room, but its information has not arrived";
  EXPECT_EQ(CallsTo(a, "SimpleSpawnBatchRPC"), 0);

  LN_NetplayObserver::Instance()->receivedRoomInfo = true;
  ASSERT_TRUE(Until([&] { return CallsTo(a, "SimpleSpawnBatchRPC") == 1; }));
  const float base = scene.pool->speed / 3.6f;
  ASSERT_FALSE(scene.DrivingCars().empty());
  for (LN_TrafficCar* car : scene.DrivingCars()) {
    // The route replaces the reset, which would draw the car a top speed of its own.
    EXPECT_EQ(car->maximumSpeed, base);
    EXPECT_EQ(car->RouteSpeed(), base);
  }
}

TEST_F(TrafficReplicationTest, ANewMasterFillsOnlyTheEmptySlotsAndAnnouncesThem) {
  net::ScriptedPeer master("Master"), other("Other");
  GameJoins(master, {&other});
  test::TrafficScene scene;
  ASSERT_TRUE(Until([&] { return CallsTo(master, "AskData") == 1; }));
  int32_t t0 = master.peer().ServerTimestamp();
  SendBatch(master, {Record(0, 1.9f, 30, t0), Record(1, 5.6f, 60, t0)});
  ASSERT_TRUE(Until([&] { return scene.pool->SimpleTrafficReceived(); }));
  LN_TrafficCar* kept = scene.pool->GetSlot(0);

  ASSERT_TRUE(master.peer().LeaveRoom());
  ASSERT_TRUE(Until([&] { return game().IsMasterClient(); }));
  scene.race->gameStarted = true;
  // The parked cars of slots 2..5 lie far outside the window and are placed on the next step.
  bool announcedAll = Until([&] { return CallsTo(other, "SimpleSpawnRPC") >= 4; });
  ASSERT_TRUE(announcedAll) << scene.pool->slots.size() << " slots, " << scene.pool->_trafficCars.size() << " live, "
                            << CallsTo(other, "SimpleSpawnRPC") << " announced, master " << game().IsMasterClient();
  harness.StepFrames(5);
  std::set<int> announced;
  for (const auto& call : other.calls())
    if (call.method == "SimpleSpawnRPC") announced.insert(std::get<int32_t>(call.args[0]));
  EXPECT_EQ(announced, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(scene.pool->GetSlot(0), kept) << "a new master keeps the cars it has";
  EXPECT_EQ(scene.pool->slots.size(), 6u);
  ExpectNoDuplicates(*scene.pool);

  // The old master's word counts for nothing now, nor does the other player's.
  size_t before = scene.pool->_trafficCars.size();
  other.peer().SendRpc(kView, "SimpleSpawnBatchRPC", net::RpcTarget::Others,
                       TrafficSpawnRecord::BatchArgs({Record(0, 9.3f, 0, 0)}));
  harness.StepFrames(10);
  EXPECT_EQ(scene.pool->GetSlot(0), kept);
  EXPECT_EQ(scene.pool->_trafficCars.size(), before);
}

TEST_F(TrafficReplicationTest, CallsRightAfterAHandOverCountOnlyFromTheNewMaster) {
  net::ScriptedPeer master("Master"), next("Next");
  GameJoins(master, {&next});
  test::TrafficScene scene;
  ASSERT_TRUE(Until([&] { return CallsTo(master, "AskData") == 1; }));
  auto nextPlayer = master.peer().CurrentRoom()->GetPlayer(next.Actor());
  ASSERT_TRUE(master.peer().SetMasterClient(nextPlayer));
  // Sent after the switch: the old master's record must not land, the new master's must.
  SendBatch(master, {Record(0, 1.9f, 30, 0)});
  ASSERT_TRUE(Until([&] { return next.peer().IsMasterClient() && game().CurrentRoom()->MasterClientId() == next.Actor(); }));
  harness.StepFrames(10);
  EXPECT_TRUE(scene.pool->_trafficCars.empty());
  SendBatch(next, {Record(3, 1.9f, 30, 0)});
  ASSERT_TRUE(Until([&] { return scene.pool->GetSlot(3) != nullptr; }));
  EXPECT_EQ(scene.pool->_trafficCars.size(), 1u);
}

}  // namespace
