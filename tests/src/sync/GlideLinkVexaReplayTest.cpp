#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlideLinkCar.h"
#include "engine/core/Transform.h"
#include "engine/math/RandomGenerator.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "sync/GlideLinkVexa.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class GlideLinkVexaReplayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = std::make_unique<test::GlideLinkCar>("Receiver");
    sync = car->sync;
  }

  // A received state at owner time t, arrived now.
  std::shared_ptr<StateVexa> Add(float t, Vector3 position, Vector3 velocity = {}) {
    auto s = std::make_shared<StateVexa>();
    s->ownerTimestamp = t;
    s->receivedTimestamp = sync->localTime;
    s->position = position;
    s->rotation = Quaternion::identity();
    s->scale = {1, 1, 1};
    s->velocity = velocity;
    sync->addState(s);
    return s;
  }

  // One update whose replay time (owner clock less the back time) is `replayTime`: the owner
  // clock follows the newest state's arrival, so the arrival is set to give that time.
  void ReplayAt(float replayTime, float dt = 0.02f) {
    StateVexa& newest = *sync->stateBuffer[0];
    newest.receivedTimestamp = sync->localTime + dt - (replayTime + sync->interpolationBackTime - newest.ownerTimestamp);
    sync->RunUpdate(dt, false);
  }

  Vector3 Position() const { return car->object->transform()->position(); }

  std::unique_ptr<test::GlideLinkCar> car;
  GlideLinkVexa* sync = nullptr;
};

TEST_F(GlideLinkVexaReplayTest, InterpolatesBehindTheOwnerClockAndEasesByTheLerpSpeed) {
  Add(1.0f, {0, 0, 0});
  Add(1.1f, {0, 0, 1});
  Add(1.2f, {0, 0, 2});
  car->object->transform()->SetPosition({0, 0, 0});
  // Half way from the second to the third state.
  ReplayAt(1.15f);
  EXPECT_NEAR(sync->targetTempState.position.z, 1.5f, 1e-3f);
  EXPECT_NEAR(Position().z, 1.5f * 0.85f, 1e-3f);
}

TEST_F(GlideLinkVexaReplayTest, SnapAndReceivedThresholdsDecideHowCorrectionsLand) {
  const struct {
    float snap, received;
    float expectedZ;
  } cases[] = {
      {0, 0, 0.85f * 0.1f},   // every correction, however small, eased
      {5, 0, 0.1f},           // any snap threshold turns easing off, jump or not
      {0, 0.2f, 0},           // a 0.1 m correction is below the received threshold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snap);
    sync->stateCount = 0;
    sync->latestValidatedState = nullptr;
    sync->snapPositionThreshold = c.snap;
    sync->receivedPositionThreshold = c.received;
    car->object->transform()->SetPosition({0, 0, 0});
    Add(1.0f, {0, 0, 0});
    Add(1.2f, {0, 0, 0.2f});
    ReplayAt(1.1f);
    EXPECT_NEAR(Position().z, c.expectedZ, 1e-4f);
  }
}

TEST_F(GlideLinkVexaReplayTest, RestAndTeleportStatesAreHeldAsTheyAre) {
  auto rest = Add(1.0f, {3, 0, 4}, {5, 0, 0});
  rest->atPositionalRest = rest->atRotationalRest = true;
  sync->setApproximateNetworkTimeOnOwner(9);
  sync->RunUpdate(0.02f, false);
  EXPECT_FALSE(sync->extrapolatedLastFrame);
  EXPECT_TRUE(sync->targetTempState.position.Equals({3, 0, 4}));

  sync->OnRpcTeleport({50, 0, 50}, {}, 10);
  sync->RunUpdate(0.02f, false);
  EXPECT_TRUE(Position().Equals({50, 0, 50}));
}

TEST_F(GlideLinkVexaReplayTest, ATeleportBetweenTwoUpdatesLandsWithoutEasing) {
  Add(1.0f, {0, 0, 0});
  Add(1.1f, {0, 0, 1});
  car->object->transform()->SetPosition({0, 0, 0.5f});
  ReplayAt(1.05f);  // end state used: the 1.1 one
  auto jump = std::make_shared<StateVexa>(*sync->stateBuffer[0]);
  jump->position = {0, 0, 80};
  jump->ownerTimestamp = 1.15f;
  jump->teleport = true;
  sync->addState(jump);
  Add(1.2f, {0, 0, 81});
  Add(1.3f, {0, 0, 82});
  // The replay time skips past the teleport state straight to between 1.2 and 1.3.
  ReplayAt(1.25f);
  EXPECT_NEAR(Position().z, 82.0f, 1e-3f);
}

TEST_F(GlideLinkVexaReplayTest, ExtrapolationMovesWithGravityAndDampingAndGivesUpWhenStill) {
  car->body->SetUseGravity(true);
  car->body->SetLinearDamping(0.5f);
  Add(1.0f, {0, 10, 0}, {0, 2, 10});
  car->object->transform()->SetPosition({0, 10, 0});
  ReplayAt(1.1f);
  EXPECT_TRUE(sync->extrapolatedLastFrame);
  // 0.1 s of travel, then gravity and damping on the velocity.
  EXPECT_NEAR(sync->targetTempState.position.z, 1.0f, 1e-4f);
  Vector3 v = (Vector3(0, 2, 10) + engine::Physics::gravity() * 0.1f);
  v -= v * 0.05f;
  EXPECT_NEAR(sync->targetTempState.velocity.y, v.y, 1e-4f);
  EXPECT_NEAR(sync->targetTempState.velocity.z, v.z, 1e-4f);

  // A still car: extrapolation gives up, the body is stopped and nothing else is applied.
  sync->stateCount = 0;
  sync->latestValidatedState = nullptr;
  sync->extrapolatedLastFrame = false;
  Add(5.0f, {7, 0, 7});
  car->body->SetVelocity({1, 0, 0});
  car->object->transform()->SetPosition({0, 0, 0});
  ReplayAt(5.5f);
  EXPECT_TRUE(sync->triedToExtrapolateTooFar);
  EXPECT_TRUE(car->body->velocity().Equals({}));
  EXPECT_TRUE(Position().Equals({0, 0, 0}));
}

TEST_F(GlideLinkVexaReplayTest, WithoutExtrapolationTheCarStopsWhenTheBufferRunsDry) {
  sync->extrapolationMode = GlideLinkVexa::ExtrapolationMode::None;
  Add(1.0f, {0, 0, 0}, {0, 0, 10});
  Add(1.1f, {0, 0, 1}, {0, 0, 10});
  car->body->SetVelocity({0, 0, 10});
  ReplayAt(1.5f);
  EXPECT_TRUE(sync->triedToExtrapolateTooFar);
  EXPECT_TRUE(car->body->velocity().Equals({}));
}

TEST_F(GlideLinkVexaReplayTest, EqualTimestampsInTheFallbackGiveNoNotANumber) {
  Add(2.0f, {0, 0, 1});
  auto twin = std::make_shared<StateVexa>(*sync->stateBuffer[0]);
  twin->position = {0, 0, 2};
  sync->insertTeleportState(twin);  // same time, kept by the teleport path
  twin->teleport = false;
  twin->atPositionalRest = twin->atRotationalRest = false;
  ReplayAt(1.0f);  // before everything buffered
  sync->RunUpdate(0.02f, false);
  Vector3 p = Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// Owner and receiver over a link with 100 ms latency, 20 ms jitter and 5 % loss: the copy stays
// close to where the owner was the back time plus the latency ago (the owner clock is estimated
// from arrivals, so it runs a latency late).
TEST_F(GlideLinkVexaReplayTest, ReceiverFollowsAnOwnerOverALossyLink) {
  test::GlideLinkCar owner("Owner");
  engine::RandomGenerator link(5);
  struct InFlight {
    float arrival;
    std::vector<uint8_t> bytes;
  };
  std::vector<InFlight> inFlight;
  std::vector<uint8_t> bytes;
  float worst = 0;
  const float dt = 0.02f;
  for (int step = 0; step < 400; ++step) {
    float t = static_cast<float>(step) * dt;
    owner.object->transform()->SetPosition({2 * std::sin(t), 0.5f, 20 * t});
    owner.body->SetVelocity({2 * std::cos(t), 0, 20});
    owner.sync->RunUpdate(dt, true);
    if (step % 5 == 0 && owner.sync->WriteTick(bytes) && link.value() >= 0.05f)
      inFlight.push_back({t + 0.1f + link.Range(-0.02f, 0.02f), bytes});
    for (std::size_t i = 0; i < inFlight.size();) {
      if (inFlight[i].arrival <= t) {
        sync->ReadTick(inFlight[i].bytes, false);
        inFlight.erase(inFlight.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    sync->RunUpdate(dt, false);
    if (t > 1) {
      float shown = t - 0.12f - 0.1f;
      Vector3 expected(2 * std::sin(shown), 0.5f, 20 * shown);
      worst = std::max(worst, Vector3::Distance(Position(), expected));
    }
  }
  EXPECT_LT(worst, 1.0f);
}

}  // namespace
