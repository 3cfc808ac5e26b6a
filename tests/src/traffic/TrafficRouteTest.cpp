/*
 * Places single route cars straight into the pool's slots, without a network peer, and checks
 * where the shared server clock puts them and how they collide with a player. A route car's
 * position follows from its start point, start stamp and speed, so the clock tests cover the wrap
 * of the 32-bit timestamp and the drift at which the pool takes a new anchor. The ghost tests set
 * a player box in the same lane and watch the contacts and ignored collisions as the two meet.
 */
#include <gtest/gtest.h>

#include <climits>

#include "scenarios/TrafficScene.h"
#include "engine/net/NetworkService.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

using engine::Vector3;

/// A pool with no traffic of its own, so only the records placed by the test drive.
class TrafficRouteTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::SetRunTraffic(0, 100, 40);
    scene = std::make_unique<test::TrafficScene>();
    harness.StepFrames(2);
  }
  engine::net::NetworkService& service() { return engine::net::NetworkService::Instance(); }

  // Hands the record directly to the pool and returns the car now in that slot, which can be null
  // if nothing was placed. A slot used again gets the new record's car in place of the old one.
  LN_TrafficCar* Route(int slot, Vector3 start, int32_t startMs, float speed, bool opposite = false) {
    scene->pool->ApplySimpleSpawn({slot, 1, 0, start, startMs, opposite, speed});
    return scene->pool->GetSlot(slot);
  }

  std::unique_ptr<test::TrafficScene> scene;
};

TEST_F(TrafficRouteTest, TheRouteClockRunsOnAcrossTheServerClockWrap) {
  // 400 ms before the largest value. The anchor is taken after this, so that it pairs the new
  // server time with the local clock.
  service().SetServerTimestamp(INT32_MAX - 400);
  LN_TrafficPooling& pool = *scene->pool;
  pool.AnchorClock();
  // INT32_MAX - 900 lies 500 ms before the anchor. INT32_MIN + 99 lies 500 ms after it, across the
  // wrap, and must give -0.5 s, not a gap of some 49 days.
  const struct {
    int32_t stamp;
    double seconds;
  } cases[] = {{INT32_MAX - 900, 0.5}, {INT32_MIN + 99, -0.5}, {INT32_MAX - 400, 0}};
  // Routes run on the physics clock, which may lag the frame the anchor was taken in.
  double lag = pool.SecondsSince(INT32_MAX - 400);
  for (const auto& c : cases) EXPECT_NEAR(pool.SecondsSince(c.stamp) - lag, c.seconds, 1e-6) << c.stamp;

  LN_TrafficCar* car = Route(0, {1.9f, 0, 0}, INT32_MAX - 400, 20);
  ASSERT_NE(car, nullptr);
  float last = car->transform()->position().z;
  for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: the server clock wraps on the way
    harness.Step();
    float z = car->transform()->position().z;
    // A frame may leave the car where it was, but must not take it back. At 20 m/s it covers about
    // 0.33 a frame, so the limit of 1 below catches a jump of more than three frames' travel.
    EXPECT_GT(z, last - 1e-3f);
    EXPECT_LT(z - last, 1.0f) << "a jump at frame " << frame;
    last = z;
  }
  EXPECT_LT(service().ServerTimestamp(), 0) << "the clock did not wrap";
  EXPECT_NEAR(last, 20 * 1.5f, 1.0f);
}

TEST_F(TrafficRouteTest, TheAnchorToleratesFiftyMillisecondsOfDrift) {
  LN_TrafficPooling& pool = *scene->pool;
  for (int drift : {50, -50, 51, -51}) {
    // A fresh anchor on each pass, so the drift of the pass before does not add up with this one.
    pool.AnchorClock();
    int32_t anchor = pool.clockServerMs;
    service().SetServerTimestamp(anchor + drift);
    pool.SyncClock();
    // The limit is inclusive: at 50 ms either way the anchor stays, at 51 it is replaced.
    EXPECT_EQ(pool.clockServerMs != anchor, std::abs(drift) > 50) << drift;
  }
}

class GhostZoneTest : public TrafficRouteTest {
 protected:
  /// A still player box on the route car's lane.
  engine::Rigidbody* PlayerAt(float z) { return test::MakePlayerBox({1.9f, 0, z}); }
};

TEST_F(GhostZoneTest, ARouteCarPassesThroughAPlayerItCatchesUpWithAndRestoresCollisionsAfter) {
  engine::Rigidbody* player = PlayerAt(25);
  LN_TrafficCar* car = Route(0, {1.9f, 0, 0}, engine::net::NetworkService::Instance().ServerTimestamp(), 15);
  ASSERT_NE(car, nullptr);
  auto* playerBox = player->GetComponent<engine::BoxCollider>();
  bool everIgnored = false;
  // Polled on every frame, because the ignoring is lifted again once the car is through. In these
  // 4 s the car covers about 60 units and ends well past the player at 25.
  for (int frame = 0; frame < 240; ++frame) {
    harness.Step();
    everIgnored = everIgnored || engine::Physics::GetIgnoreCollision(car->bodyCollider.get(), playerBox);
  }
  EXPECT_TRUE(everIgnored);
  EXPECT_GT(car->transform()->position().z, 25 + 20);
  EXPECT_NEAR(player->position().z, 25, 0.05f) << "the player car was pushed";
  EXPECT_TRUE(car->contacts.empty());
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(car->bodyCollider.get(), playerBox));
}

TEST_F(GhostZoneTest, APlayerRunningIntoTheRearOrAnOncomingRouteCarIsHit) {
  const struct {
    const char* name;
    bool opposite;
    // Both rows close at 20 units a second. The rear player makes up 20 units in one second; the
    // oncoming pair starts 60 apart, so the boxes touch just before the 180 frames are over.
    float playerZ, playerSpeed;
  } cases[] = {{"rear", false, -20, 30}, {"oncoming", true, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Rigidbody* player = PlayerAt(c.playerZ);
    LN_TrafficCar* car = Route(0, {1.9f, 0, c.opposite ? 60.0f : 0.0f},
                               engine::net::NetworkService::Instance().ServerTimestamp(), 10, c.opposite);
    ASSERT_NE(car, nullptr);
    float lastGap = 1e9f;
    for (int frame = 0; frame < 180; ++frame) {
      // Set again on every frame, since a hit slows the player and it would otherwise stop
      // pressing against the car.
      player->SetVelocity({0, 0, c.playerSpeed});
      harness.Step();
      float gap = std::fabs(car->transform()->position().z - player->position().z);
      // Holds the smallest distance between the centres over the whole run; cars passing through
      // each other would bring it close to 0.
      lastGap = std::min(lastGap, gap);
    }
    EXPECT_GT(lastGap, 3.0f) << "the cars went through each other";
    for (const auto& contact : car->contacts) EXPECT_FALSE(contact.ghosted);
    // The next row uses the same lane, so this box must be gone before its car sets off.
    engine::Object::DestroyImmediate(player->gameObject());
  }
}

TEST_F(GhostZoneTest, ACarDeactivatedWhileGhostingGivesTheCollisionsBack) {
  engine::Rigidbody* player = PlayerAt(6);
  // At 1 m/s the car is still beside or behind the player when the ghosting starts, so it is
  // switched off in the middle of it.
  LN_TrafficCar* car = Route(0, {1.9f, 0, 0}, engine::net::NetworkService::Instance().ServerTimestamp(), 1);
  auto* playerBox = player->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(harness.StepUntil([&] { return !car->contacts.empty() && car->contacts[0].ghosted; }, 120));
  ASSERT_TRUE(engine::Physics::GetIgnoreCollision(car->bodyCollider.get(), playerBox));
  // No frame runs between this call and the checks, so the call itself has to clear the contacts
  // and restore the collisions.
  LN_TrafficPooling::Deactivate(car);
  EXPECT_TRUE(car->contacts.empty());
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(car->bodyCollider.get(), playerBox));
  harness.StepFrames(5);  // the zones saw no exit; nothing comes late
  EXPECT_TRUE(car->contacts.empty());
}

}  // namespace
