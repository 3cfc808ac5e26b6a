/*
 * Drives traffic cars built from the sedan template in a bare test scene and checks steering,
 * speed, lane changes, headlight flashes and crashes. A test calls MakeScene first, because
 * MakeCar reads the lane positions from the scene's pool, and Restart comes before MakeScene where
 * a row needs a fresh world. Some tests call a single method such as ComputeSteerAngleToPoint or
 * FixedUpdate and compare its exact result. Others let the harness step the whole scene and look
 * at where the cars end up.
 */
#include "traffic/LN_TrafficCar.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "scenarios/TrafficScene.h"

namespace {

using engine::Vector3;
using Mode = LN_GamePlayHandler::Mode;
using Lines = LN_TrafficCar::ChangingLines;
using Signals = LN_TrafficCar::SignalsOn;

class TrafficCarTest : public test::EngineTest {
 protected:
  // The fixed seed makes the random draws repeat from run to run, so a failure can be reproduced.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::InitState(11);
  }

  /// A scene without pooled traffic; its cars come from MakeCar.
  void MakeScene(int aggression = 40, Mode mode = Mode::OneWay) {
    // The traffic settings are written before the scene is built, so that the scene and the cars
    // made in it start out with this aggression.
    test::SetRunTraffic(0, 100, aggression);
    scene = std::make_unique<test::TrafficScene>(mode == Mode::TwoWay ? test::TwoWayLanes() : test::OneWayLanes(),
                                                 mode);
    scene->camera->transform()->SetPosition({0, 3, -10});
    harness.Step();
  }

  /// A sedan driving in a lane at its top speed.
  LN_TrafficCar* MakeCar(int line, float z, float topSpeed, bool opposite = false) {
    // The line is used as an unchecked index into the pool's lanes, so it must exist in the
    // scene's mode. The car is turned by 180 degrees for oncoming traffic, which makes its
    // forward, and so its starting velocity, point to -z.
    auto prefab = TrafficCarTemplates::CarList()->trafficCars[1].trafficCar;
    float x = scene->pool->lines[static_cast<size_t>(line)]->position().x;
    auto rotation = opposite ? engine::Quaternion::Euler(0, 180, 0) : engine::Quaternion::identity();
    auto* car = engine::InstantiateAs<LN_TrafficCar>(*prefab, {x, 0, z}, rotation);
    car->isOppositeDirection = opposite;
    car->currentLine = line;
    car->SetMaxSpeed(topSpeed);
    car->OnReAligned();
    // These direct writes follow SetMaxSpeed and OnReAligned so that they have the last word: the
    // car runs at exactly topSpeed and aims at the middle of its lane. Moved up, they could be
    // overwritten and the exact numbers in the tests would drift.
    car->maximumSpeed = topSpeed;
    car->desiredSpeed = topSpeed;
    car->randomLaneOffset = 0;
    car->Rigid()->SetVelocity(car->transform()->forward() * topSpeed);
    // Ten is well past the protection after spawning. The crash test below shows that 0.4 still
    // shields a car from a hard hit, while 10 does not.
    car->spawnProtection = 10;
    return car;
  }

  std::unique_ptr<test::TrafficScene> scene;
};

// The angle grows with the sideways error and shrinks with speed, up to a limit that also falls
// with speed: 30 degrees standing, 3 at 35 m/s. There 1 m asks for about 1.05 degrees, but 10 m
// gives just 3. An oncoming car gets the opposite sign, since its right-hand side is -x.
TEST_F(TrafficCarTest, SteeringLaw) {
  MakeScene();
  struct Case {
    float lateralError, speed;
    bool opposite;
    float degrees;
  } cases[] = {
      {0.5f, 0, false, 30},           {0.2f, 0, false, 15.10958f},     {1, 35, false, 1.047578f},
      {10, 35, false, 3},             {2, 18.5f, false, 6.139560f},    {0.3f, 10, false, 2.023782f},
      {1, 35, true, -1.047578f},      {-10, 35, false, -3},
  };
  for (const Case& c : cases) {
    LN_TrafficCar* car = MakeCar(1, 0, 30, c.opposite);
    // Replaces the 30 m/s that MakeCar gave the car, because the law reads the speed of the body
    // and not the desired speed.
    car->Rigid()->SetVelocity(car->transform()->forward() * c.speed);
    float x = car->transform()->position().x;
    EXPECT_NEAR(car->ComputeSteerAngleToPoint({x + c.lateralError, 0, 20}, c.opposite ? 180.0f : 0.0f), c.degrees,
                1e-3f)
        << c.lateralError << " m at " << c.speed << " m/s";
    engine::Object::DestroyImmediate(car->gameObject());
  }
}

TEST_F(TrafficCarTest, SpeedLawAgainstTheCarAhead) {
  MakeScene();
  // The two defaulted fields stand last so that most rows can leave them out. In the row {7.9,
  // false, 30, 40, 29.9} the car ahead does 40 and ours starts at 29.9, so a plain match would
  // give 40, but the result stops at the top speed of 30.
  struct Case {
    float gap;  // rear of the car ahead to our front, m; 0 for none
    bool crashed;
    float desired;
    float aheadSpeed = 10;
    float start = 25;
  } cases[] = {
      {7.9f, false, 10},  // an immediate match
      {10, false, 24.4f}, {35, false, 24.8f}, {55, false, 25.06f}, {0, false, 25.025f}, {0, true, 24.75f},
      {7.9f, false, 0, -10},  // matching a car that backs up means standing, never reversing
      {7.9f, false, 30, 40, 29.9f},  // nor going past its own top speed behind a faster one
  };
  for (const Case& c : cases) {
    LN_TrafficCar* car = MakeCar(1, 0, 30);
    car->desiredSpeed = c.start;
    car->crashed = c.crashed;
    // Dates the crash to this moment, so that it has not run out when the step below looks at it.
    car->crashedTime = engine::Time::time();
    engine::GameObject* ahead = nullptr;
    if (c.gap > 0) {
      float front = car->bodyCollider->bounds().max().z;
      // The box's centre lies 2.2 m beyond its rear face, so its rear is exactly c.gap ahead of
      // our front. The front is read from the collider's bounds, which keeps the gap right
      // whatever the length of the sedan.
      engine::Rigidbody* body = test::MakePlayerBox({5.6f, 0, front + c.gap + 2.2f});
      // The player's box stands in for a traffic car here, hence the change of layer.
      body->gameObject()->SetLayer(engine::LayerMask::NameToLayer("TrafficCar"));
      body->SetVelocity({0, 0, c.aheadSpeed});
      ahead = body->gameObject();
    }
    // One direct call, so the expected values are the change of a single physics step: from 25, a
    // gap of 10 m takes off 0.6, 35 m takes off 0.2 and a free road adds 0.025.
    car->FixedUpdate();
    EXPECT_NEAR(car->desiredSpeed, c.desired, 1e-3f) << "gap " << c.gap;
    // With nothing ahead the distance reads 1000, not zero, so it can be compared as a very long
    // gap.
    EXPECT_NEAR(car->distance, c.gap > 0 ? c.gap : 1000, 1e-3f);
    engine::Object::DestroyImmediate(car->gameObject());
    if (ahead) engine::Object::DestroyImmediate(ahead);
  }
}

// The cars start 40 m apart and close at 18 m/s, so without braking they would meet in little more
// than two seconds. The same setup must end in following at aggression 0 and in a lane change at
// 100.
TEST_F(TrafficCarTest, FollowsASlowerCarAndOvertakesWhenAggressive) {
  struct Case {
    int aggression;
    bool overtakes;
  } cases[] = {{0, false}, {100, true}};
  for (const Case& c : cases) {
    Restart();
    MakeScene(c.aggression);
    LN_TrafficCar* slow = MakeCar(1, 40, 12);
    LN_TrafficCar* car = MakeCar(1, 0, 30);
    float minGap = 1000;
    bool changed = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      harness.Step();
      if (car->currentLine != 1) changed = true;
      // The gap counts just while the car is still in its first lane with a car in front. After a
      // change, the distance no longer refers to the slow car.
      if (!changed && car->rbInFront) minGap = std::min(minGap, car->distance);
    }
    EXPECT_EQ(changed, c.overtakes) << "aggression " << c.aggression;
    EXPECT_GT(minGap, 2) << "aggression " << c.aggression;
    EXPECT_FALSE(car->crashed);
    if (!c.overtakes) {
      EXPECT_EQ(car->rbInFront.get(), slow->Rigid());
      EXPECT_NEAR(car->Velocity().z, slow->Velocity().z, 0.5f);
    }
  }
}

// Oncoming cars drive towards -z, so the slow one at -40 is ahead of the one at 0, and a larger z
// at the end means still behind it.
TEST_F(TrafficCarTest, AnOncomingCarSlowsBehindAnotherOncomingCar) {
  MakeScene(0, Mode::TwoWay);
  LN_TrafficCar* slow = MakeCar(1, -40, 10, true);
  LN_TrafficCar* car = MakeCar(1, 0, 25, true);
  harness.StepSeconds(15);
  EXPECT_EQ(car->rbInFront.get(), slow->Rigid());
  EXPECT_NEAR(car->Velocity().z, -10, 0.5f);
  EXPECT_GT(car->distance, 2);
  EXPECT_GT(car->transform()->position().z, slow->transform()->position().z);
}

TEST_F(TrafficCarTest, LaneKeepingAndTheCarriagewayEdge) {
  MakeScene(0, Mode::TwoWay);
  // The innermost lane of the +z carriageway is index 3 (x = 1.9): Left would cross x = 0.
  LN_TrafficCar* car = MakeCar(3, 0, 25);
  // A refused change must also take back the wish; a car left on Left would go on steering for a
  // lane across the middle of the road.
  car->changingLines = Lines::Left;
  EXPECT_FALSE(car->TryChangeLine());
  EXPECT_EQ(car->changingLines, Lines::Straight);
  EXPECT_FALSE(car->CanChangeToLine(2));
  EXPECT_TRUE(car->CanChangeToLine(4));

  Restart();
  MakeScene(0, Mode::OneWay);
  // Slow and far off its lane the raw law asks for the full 30 degrees; lane keeping allows 5.
  LN_TrafficCar* drifting = MakeCar(1, 0, 2);
  // Both the transform and the body are moved, because FixedUpdate is called directly below and no
  // harness step runs in between to bring them into line.
  drifting->transform()->SetPosition({-5.0f, 0, 0});
  drifting->Rigid()->SetPosition({-5.0f, 0, 0});
  EXPECT_FLOAT_EQ(drifting->CalculateSteerToTarget(5.6f, 0), 30);
  // The steer angle is smoothed and takes several steps to build up. Ten are enough to reach the
  // limit, and the exact 5 shows that it stops there.
  for (int step = 0; step < 10; ++step) drifting->FixedUpdate();
  EXPECT_FLOAT_EQ(drifting->smoothedFrontSteer, 5);
}

TEST_F(TrafficCarTest, ALaneChangeEndsOnTheTargetLaneWithinSevenTenthsOfAMetre) {
  struct Case {
    Lines side;
    int from, to;
  } cases[] = {{Lines::Left, 2, 1}, {Lines::Right, 1, 2}};
  for (const Case& c : cases) {
    Restart();
    MakeScene(0);
    LN_TrafficCar* car = MakeCar(c.from, 0, 25);
    car->changingLines = c.side;
    const float laneX = scene->pool->lines[static_cast<size_t>(c.to)]->position().x;
    // Turns the remaining way into a positive number for either side. Going from lane 2 to lane 1
    // at x = 5.6, a car at 6.2 has (5.6 - 6.2) * -1 = 0.6 m left; a negative result would mean it
    // had overshot.
    const float towards = c.to > c.from ? 1.0f : -1.0f;
    // The last x the change was judged on: the step that ends it reads the position first.
    float judged = car->transform()->position().x;
    bool ended = harness.StepUntil([&] {
      if (car->currentLine == c.to) return true;
      judged = car->transform()->position().x;
      return false;
    }, 60 * 10);
    ASSERT_TRUE(ended) << "lane " << c.from << " to " << c.to;
    EXPECT_EQ(car->changingLines, Lines::Straight);
    EXPECT_EQ(car->signalsOn, Signals::Off);
    // Ended as soon as it came within 0.7 m, short of the lane, never past it.
    float left = (laneX - judged) * towards;
    EXPECT_GT(left, 0) << "lane " << c.from << " to " << c.to;
    EXPECT_LE(left, 0.7f + 0.3f) << "lane " << c.from << " to " << c.to;
    // The change ends short of the lane's middle, so ordinary lane keeping needs this time to
    // cover the rest.
    harness.StepSeconds(3);
    EXPECT_NEAR(car->transform()->position().x, laneX, 0.2f);
  }
}

// The changing car is in lane 1 and wishes to go right, so lane 2 is the one that matters. A car
// 40 m back at 40 m/s gains 15 m every second and blocks it. The player blocks it at 30 m even at
// equal speed, unless the change was forced.
TEST_F(TrafficCarTest, ALaneChangeIsRefusedWhenTheLaneBesideIsTakenOrThePlayerIsCloseBehind) {
  enum class Other { None, TrafficBeside, FastTrafficBehind, Player };
  struct Case {
    Other other;
    float z;  // of the other car; the changing car's centre is at 0
    int lane;
    bool forced;
    bool allowed;
    const char* why;
  } cases[] = {
      {Other::None, 0, 2, false, true, "a free lane"},
      {Other::TrafficBeside, 0, 2, false, false, "a car beside in the target lane"},
      {Other::TrafficBeside, 0, 0, false, true, "a car beside on the other side"},
      {Other::FastTrafficBehind, -40, 2, false, false, "a faster car coming up the target lane"},
      {Other::Player, -30, 2, false, false, "the player 30 m behind in the target lane"},
      {Other::Player, -30, 2, true, true, "the player 30 m behind, after a headlight flash"},
      {Other::Player, -30, 1, false, true, "the player 30 m behind in the car's own lane"},
      {Other::Player, -170, 2, false, true, "the player beyond 155 m behind"},
  };
  for (const Case& c : cases) {
    Restart();
    MakeScene(0);
    LN_TrafficCar* car = MakeCar(1, 0, 25);
    const float x = scene->pool->lines[static_cast<size_t>(c.lane)]->position().x;
    switch (c.other) {
      case Other::None:
        break;
      case Other::TrafficBeside:
        // Standing still: it leaves time by the rear look, so only the lane beside is taken.
        MakeCar(c.lane, c.z, 0);
        break;
      case Other::FastTrafficBehind:
        MakeCar(c.lane, c.z, 40);
        break;
      case Other::Player:
        test::MakePlayerBox({x, 0, c.z})->SetVelocity({0, 0, 25});
        break;
    }
    harness.Step();
    // The wish is set after the step, so CheckLine judges it here for the first time and not
    // during the step. On refusal it puts the wish back to Straight.
    car->changingLines = Lines::Right;
    car->changeLinesForce = c.forced;
    EXPECT_EQ(car->CheckLine(), c.allowed) << c.why;
    EXPECT_EQ(car->changingLines, c.allowed ? Lines::Right : Lines::Straight) << c.why;
  }
}

TEST_F(TrafficCarTest, AWishAtTheEdgeKeepsWishingAndRetriesEveryStepAfterASecond) {
  MakeScene(0);
  LN_TrafficCar* car = MakeCar(0, 0, 25);
  // Lane 0 has no lane with a lower index, so a wish for either side can come true only to the
  // right, which is what the wait below looks for.
  car->wantToChangeLane = Signals::All;
  harness.StepSeconds(1.1f);
  EXPECT_GT(car->timeElapsedLastCheckedWantChangeLane, 1);
  float waited = car->timeElapsedLastCheckedWantChangeLane;
  // From here each step calls ChangeLines instead of counting; with free lanes one soon succeeds.
  bool changed = harness.StepUntil([&] { return car->changingLines == Lines::Right || car->currentLine == 1; }, 120);
  EXPECT_TRUE(changed);
  // The timer stands still once it has passed one second. Had it been reset after a failed try,
  // the car would wait another second between tries.
  EXPECT_FLOAT_EQ(car->timeElapsedLastCheckedWantChangeLane, waited);
}

TEST_F(TrafficCarTest, HeadlightFlashes) {
  MakeScene(0);
  harness.StepSeconds(5);
  // The wait between two accepted flashes includes its limit: 1.9 s is too soon and exactly 2.0 s
  // is enough. A car that does not react to flashes refuses even after 10 s.
  struct Case {
    float sinceLast;
    bool reacts;
    bool accepted;
  } cases[] = {{1.9f, true, false}, {2.0f, true, true}, {10, false, false}};
  for (const Case& c : cases) {
    LN_TrafficCar* car = MakeCar(1, 0, 25);
    car->canChangeLanesOnBlink = c.reacts;
    car->lastForceChange = engine::Time::time() - c.sinceLast;
    car->ChangeLinesForce();
    EXPECT_EQ(car->forceChangeInProgress, c.accepted) << c.sinceLast;
    engine::Object::DestroyImmediate(car->gameObject());
  }
  LN_TrafficCar* car = MakeCar(1, 0, 25);
  car->reactionTime = 0.7f;
  car->ChangeLinesForce();
  // With a reaction time of 0.7 s nothing may happen after 0.6 s, and the change must have begun
  // after 0.8 s.
  harness.StepSeconds(0.6f);
  EXPECT_EQ(car->changingLines, Lines::Straight);
  harness.StepSeconds(0.2f);
  EXPECT_NE(car->changingLines, Lines::Straight);
  EXPECT_FALSE(car->forceChangeInProgress);
  // The time noted is that of the change, about 0.1 s ago. The flash itself came 0.8 s ago and
  // would miss the tolerance of 0.2.
  EXPECT_NEAR(car->lastForceChange, engine::Time::time(), 0.2f);
}

// The limit lies between 179990 and 180001. The last two rows hit far harder and still cause no
// crash, one through spawn protection and one through multiplayer.
TEST_F(TrafficCarTest, AHardPlayerHitCrashesTheCarForTwentySeconds) {
  struct Case {
    float force;
    float protection;
    bool online;
    bool crashes;
  } cases[] = {
      {179990, 10, false, false}, {180001, 10, false, true}, {400000, 0.4f, false, false}, {400000, 10, true, false}};
  for (const Case& c : cases) {
    Restart();
    if (c.online) engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    MakeScene(0);
    LN_TrafficCar* car = MakeCar(1, 0, 25);
    car->spawnProtection = c.protection;
    engine::Rigidbody* player = test::MakePlayerBox({5.6f, 0, -4.5f});
    engine::Collision hit;
    hit.rigidbody = player;
    hit.collider = player->GetComponent<engine::BoxCollider>();
    // The car judges a force while a collision carries an impulse, so the force is multiplied by
    // the length of a physics step here.
    hit.impulse = {0, 0, c.force * engine::Time::fixedDeltaTime()};
    car->OnCollisionEnter(hit);
    EXPECT_EQ(car->crashed, c.crashes) << c.force;
    if (!c.crashes) continue;
    EXPECT_EQ(car->signalsOn, Signals::All);
    // Takes the player's box off the road so that it cannot touch the car again during the twenty
    // seconds.
    engine::Object::DestroyImmediate(player->gameObject());
    harness.StepSeconds(19.5f);
    EXPECT_TRUE(car->crashed);
    EXPECT_LT(car->Velocity().magnitude(), 1);
    harness.StepSeconds(1);
    EXPECT_FALSE(car->crashed);
    EXPECT_EQ(car->signalsOn, Signals::Off);
  }
}

}  // namespace
