/*
 * Drives the traffic pool through scenes built for each test, mostly stepping one frame so that
 * the pool starts up, then calling its placement methods directly. Run settings, preferences and
 * the car list have to be in place before that first step, because start-up reads them. The tests
 * follow a car's life in the pool: drawn from a weighted bag, put in a free lane, and moved to the
 * far side of the window around the front when it drops out. Table-driven tests restart the engine
 * for each row and build a new scene.
 */
#include "traffic/LN_TrafficPooling.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/LogCapture.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"
#include "scenarios/TrafficScene.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "traffic/LN_TrafficCar.h"

namespace {

using engine::Vector3;

class TrafficPoolingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random draws repeat from run to run, so the statistical checks below
    // cannot fail now and then by chance.
    engine::Random::InitState(7);
  }

  // Moves the transform and, where the car has one, the rigidbody too. With only one of them
  // moved, the two would disagree about where the car is.
  static void Put(LN_TrafficCar* car, const Vector3& p) {
    car->transform()->SetPosition(p);
    if (car->Rigid()) car->Rigid()->SetPosition(p);
  }
};

TEST_F(TrafficPoolingTest, StartUpReadsTheRunSettingsAndPlacesThatManyCars) {
  test::SetRunTraffic(12, 72, 55);
  test::TrafficScene scene;
  scene.pool->carCountMultiplier = 1.5f;
  harness.Step();
  // 12 cars from the run settings times the multiplier of 1.5 gives 18.
  EXPECT_EQ(scene.pool->carCount, 18);
  EXPECT_FLOAT_EQ(scene.pool->speed, 72);
  EXPECT_FLOAT_EQ(scene.pool->aggression, 55);
  ASSERT_EQ(scene.pool->_trafficCars.size(), 18u);
  // One of each model first: every template is on the road.
  std::map<int, int> models;
  for (auto& car : scene.pool->_trafficCars) {
    ++models[car->CarIndex];
    // The run speed is in km/h and the cars work in m/s: 72 / 3.6 = 20. The second check lets each
    // car's own top speed stray from that by up to 5 km/h, which is 1.3889 m/s.
    EXPECT_FLOAT_EQ(car->_maximumSpeed, 20);
    EXPECT_NEAR(car->maximumSpeed, 20, 1.3889f);
  }
  EXPECT_EQ(models.size(), 5u);
  for (auto* car : scene.DrivingCars()) EXPECT_FALSE(scene.pool->CheckIfClipping(car->bodyCollider.get(), 0));
}

TEST_F(TrafficPoolingTest, TheBagHoldsEachTemplateByItsFrequency) {
  test::TrafficScene scene;
  auto models = TrafficCarTemplates::CarList()->trafficCars;
  // The weights 1, 3, 0 and 6 add up to a bag of ten entries, so the expected shares are 0.1, 0.3,
  // none and 0.6.
  std::vector<LN_TrafficCarEntry> entries = {{models[0].trafficCar, 1}, {models[1].trafficCar, 3},
                                             {models[2].trafficCar, 0}, {models[3].trafficCar, 6}};
  ASSERT_TRUE(scene.pool->BuildTrafficChance(entries));
  ASSERT_EQ(scene.pool->trafficChance.size(), 10u);
  std::map<const engine::Prefab*, int> drawn;
  // With 20000 draws the standard deviation of a share is about 0.002 to 0.0035, so the tolerances
  // below are more than four deviations wide.
  const int draws = 20000;
  for (int i = 0; i < draws; ++i)
    ++drawn[scene.pool->trafficChance[static_cast<size_t>(engine::Random::Range(0, 10))].get()];
  // Looked up with count, as the index operator would insert the missing key.
  EXPECT_EQ(drawn.count(models[2].trafficCar.get()), 0u);
  EXPECT_NEAR(drawn[models[0].trafficCar.get()] / double(draws), 0.1, 0.01);
  EXPECT_NEAR(drawn[models[1].trafficCar.get()] / double(draws), 0.3, 0.015);
  EXPECT_NEAR(drawn[models[3].trafficCar.get()] / double(draws), 0.6, 0.015);
}

TEST_F(TrafficPoolingTest, NoTrafficWithoutCarsOrWeights) {
  auto none = std::make_shared<LN_TrafficCarList>();
  // A copy, so that zeroing the weights does not change the template list other tests use.
  auto weightless = std::make_shared<LN_TrafficCarList>(*TrafficCarTemplates::CarList());
  for (auto& entry : weightless->trafficCars) entry.frequence = 0;
  struct Case {
    std::shared_ptr<const LN_TrafficCarList> list;
    const char* warning;
  } cases[] = {
      {none, "[LN_TrafficPooling] No traffic cars configured (neither trafficCarData nor legacy trafficCars array)."},
      {weightless, "[LN_TrafficPooling] Total frequence is zero; cannot build probability bag."},
  };
  // The two rows fail at different points: the first list has no entries at all, the second has
  // entries whose weights sum to zero. Both must leave the pool empty and log their own warning.
  for (const Case& c : cases) {
    Restart();
    test::TrafficScene scene(test::OneWayLanes(), LN_GamePlayHandler::Mode::OneWay, c.list);
    harness.Step();
    EXPECT_TRUE(scene.pool->_trafficCars.empty());
    EXPECT_TRUE(log().Contains(c.warning)) << c.warning;
  }
}

TEST_F(TrafficPoolingTest, FewerCarsThanModelsComeFromTheBagAlone) {
  test::SetRunTraffic(3, 100, 40);
  auto list = std::make_shared<LN_TrafficCarList>(*TrafficCarTemplates::CarList());
  // Only model 1 keeps a weight. Three cars are too few for one of each of the five models, so a
  // car of another model here would mean that the bag was bypassed.
  for (auto& entry : list->trafficCars) entry.frequence = entry.trafficCar == list->trafficCars[1].trafficCar ? 1 : 0;
  test::TrafficScene scene(test::OneWayLanes(), LN_GamePlayHandler::Mode::OneWay, list);
  harness.Step();
  ASSERT_EQ(scene.pool->_trafficCars.size(), 3u);
  for (auto& car : scene.pool->_trafficCars) EXPECT_EQ(car->CarIndex, 1);
}

// The rows show that one free eligible lane is never enough, and that two are enough out of three
// but not out of six. On a two-way road only the lanes on the car's own side count: blocking both
// oncoming lanes does not stop a car that drives with the player, while blocking one of them stops
// an oncoming car.
TEST_F(TrafficPoolingTest, ALaneSearchNeedsEnoughFreeEligibleLanes) {
  struct Case {
    std::vector<float> lanes;
    LN_GamePlayHandler::Mode mode;
    bool opposite;
    std::vector<int> blocked;
    bool placed;
  } cases[] = {
      {{1.9f}, LN_GamePlayHandler::Mode::OneWay, false, {}, false},
      {{1.9f, 5.6f, 9.3f}, LN_GamePlayHandler::Mode::OneWay, false, {0}, true},
      {{1.9f, 5.6f, 9.3f, 13, 16.7f, 20.4f}, LN_GamePlayHandler::Mode::OneWay, false, {0, 1, 2, 3}, false},
      {{-1.9f, 1.9f}, LN_GamePlayHandler::Mode::TwoWay, false, {}, false},
      {{-5.6f, -1.9f, 1.9f, 5.6f}, LN_GamePlayHandler::Mode::TwoWay, true, {}, true},
      {{-5.6f, -1.9f, 1.9f, 5.6f}, LN_GamePlayHandler::Mode::TwoWay, true, {1}, false},
      {{-5.6f, -1.9f, 1.9f, 5.6f}, LN_GamePlayHandler::Mode::TwoWay, false, {0, 1}, true},
  };
  for (const Case& c : cases) {
    Restart();
    test::SetRunTraffic(1, 100, 40);
    test::TrafficScene scene(c.lanes, c.mode);
    // Start-up then runs 6000 units short of z 1000, where the boxes stand and the search is made.
    scene.camera->transform()->SetPosition({0, 0, -5000});
    harness.Step();
    ASSERT_EQ(scene.pool->_trafficCars.size(), 1u);
    LN_TrafficCar* car = scene.pool->_trafficCars[0].get();
    // Start-up may have parked the car for want of a lane, so it is switched on before the search.
    car->gameObject()->SetActive(true);
    car->isOppositeDirection = c.opposite;
    for (int lane : c.blocked) test::MakePlayerBox({c.lanes[static_cast<size_t>(lane)], 0, 1000});
    // The boxes were made after the last step. Without this sync the physics queries of the search
    // could miss them.
    engine::Physics::SyncTransforms();
    bool placed = scene.pool->FindTrafficPos(car, 1000);
    EXPECT_EQ(placed, c.placed) << c.lanes.size() << " lanes, " << c.blocked.size() << " blocked";
    if (!placed) continue;
    float x = car->transform()->position().x;
    EXPECT_FLOAT_EQ(x, c.lanes[static_cast<size_t>(car->currentLine)]);
    for (int lane : c.blocked) EXPECT_NE(car->currentLine, lane);
    if (c.mode == LN_GamePlayHandler::Mode::TwoWay) {
      // Lanes with negative x belong to oncoming cars, the others to cars driving with the player.
      EXPECT_EQ(x <= 0, c.opposite);
    }
  }
}

// A car driving with the player may be up to 600 ahead of the front and 400 behind it; for an
// oncoming car the window is mirrored, 400 ahead and 600 behind. So an offset of 601 sends the
// first kind to 200 to 300 behind, while 401 is already enough to do that to an oncoming car.
TEST_F(TrafficPoolingTest, CarsLeavingTheWindowComeBackOnTheOtherSide) {
  struct Case {
    LN_GamePlayHandler::Mode mode;
    bool opposite;
    float offset;
    bool recycled;
    // Range of the new z relative to the front; not read for rows that are not recycled.
    float lo, hi;
  } cases[] = {
      {LN_GamePlayHandler::Mode::OneWay, false, 599, false, 0, 0},
      {LN_GamePlayHandler::Mode::OneWay, false, 601, true, -300, -200},
      {LN_GamePlayHandler::Mode::OneWay, false, -399, false, 0, 0},
      {LN_GamePlayHandler::Mode::OneWay, false, -401, true, 200, 300},
      {LN_GamePlayHandler::Mode::TwoWay, true, -601, true, 200, 300},
      {LN_GamePlayHandler::Mode::TwoWay, true, 401, true, -300, -200},
      {LN_GamePlayHandler::Mode::TwoWay, true, 399, false, 0, 0},
  };
  for (const Case& c : cases) {
    Restart();
    // Seeded again for every row, so a row draws the same numbers whatever rows come before it.
    engine::Random::InitState(3);
    test::SetRunTraffic(1, 100, 40);
    test::TrafficScene scene(c.mode == LN_GamePlayHandler::Mode::TwoWay ? test::TwoWayLanes() : test::OneWayLanes(),
                             c.mode);
    harness.Step();
    ASSERT_EQ(scene.pool->_trafficCars.size(), 1u);
    LN_TrafficCar* car = scene.pool->_trafficCars[0].get();
    // Set by hand, because the direction decides which way round the window applies.
    car->isOppositeDirection = c.opposite;
    const float front = 5000;
    scene.camera->transform()->SetPosition({0, 5, front});
    // The race's own player car is the front.
    for (auto* player : engine::vehicle::VehicleRegistry::Instance()->allVehicles()) {
      player->transform()->SetPosition({20, 0, front});
      if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetPosition({20, 0, front});
    }
    Put(car, {c.opposite ? -5.6f : 5.6f, 0, front + c.offset});
    // Called directly instead of stepping a frame, so the car does not drive in between and a car
    // that stays keeps its offset exactly.
    scene.pool->AnimateTraffic();
    ASSERT_EQ(scene.pool->_trafficCars.size(), 1u) << c.offset;
    // Read from the list again, so the checks hold whichever instance stands there after
    // recycling.
    LN_TrafficCar* now = scene.pool->_trafficCars[0].get();
    float z = now->transform()->position().z - front;
    if (!c.recycled) {
      EXPECT_FLOAT_EQ(z, c.offset);
      continue;
    }
    EXPECT_EQ(now->isOppositeDirection, c.opposite);
    if (!now->gameObject()->activeSelf()) continue;  // parked: no free lane there
    EXPECT_GE(z, c.lo) << c.offset;
    // The 30 units on top allow for a place somewhat further out than the basic range.
    EXPECT_LE(z, c.hi + 30) << c.offset;
  }
}

TEST_F(TrafficPoolingTest, OnlineWithTheSwitchNoCarIsReplacedBehindTheFront) {
  struct Case {
    bool online, suppress, tooForward, opposite;
    bool parked;  // at the front's z, inactive; else re-placed ahead or behind as usual
    const char* why;
  } cases[] = {
      {true, true, true, false, true, "a car that ran ahead would come back behind"},
      {true, true, false, false, false, "a car that fell behind comes back ahead"},
      {true, true, false, true, true, "an oncoming car that fell behind would come back behind"},
      {true, false, true, false, false, "without the switch"},
      {false, true, true, false, false, "offline the switch does nothing"},
  };
  for (const Case& c : cases) {
    Restart();
    engine::Random::InitState(5);
    // Has to be set after the restart and before the scene starts, so that the pool comes up in
    // the wanted mode.
    if (c.online) engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    // No cars of the pool's own: the one car under test is made below and handed to the pool.
    test::SetRunTraffic(0, 100, 40);
    test::TrafficScene scene(c.opposite ? test::TwoWayLanes() : test::OneWayLanes(),
                             c.opposite ? LN_GamePlayHandler::Mode::TwoWay : LN_GamePlayHandler::Mode::OneWay);
    scene.pool->disableSpawnBehindInMultiplayer = c.suppress;
    harness.Step();
    ASSERT_EQ(scene.pool->IsMultiplayer(), c.online);
    auto prefab = TrafficCarTemplates::CarList()->trafficCars[1].trafficCar;
    auto* car = engine::InstantiateAs<LN_TrafficCar>(*prefab, {c.opposite ? -5.6f : 5.6f, 0, 0},
                                                     engine::Quaternion::identity());
    car->isOppositeDirection = c.opposite;
    const float front = 1000;
    const bool placed = scene.pool->ReAlignTraffic(car, front, c.tooForward);
    const float z = car->transform()->position().z - front;
    if (c.parked) {
      EXPECT_FALSE(placed) << c.why;
      EXPECT_FALSE(car->gameObject()->activeSelf()) << c.why;
      // The car was made at z 0, 1000 short of the front, so a difference of 0 shows that it was
      // moved up to the front and not just switched off where it stood.
      EXPECT_FLOAT_EQ(z, 0) << c.why;
      continue;
    }
    ASSERT_TRUE(placed) << c.why;
    // Ahead or behind in world z, as the car's direction and side of the window say.
    const float side = (c.tooForward ? -1.0f : 1.0f) * (c.opposite ? -1.0f : 1.0f);
    EXPECT_GE(z * side, 200) << c.why;
    EXPECT_LE(z * side, 330) << c.why;
  }
}

TEST_F(TrafficPoolingTest, ARecycledCarIsReusedNotRebuilt) {
  test::SetRunTraffic(5, 100, 40);
  auto list = std::make_shared<LN_TrafficCarList>();
  // With a single template every pooled car fits every request, so there is no reason to build
  // another.
  list->trafficCars = {TrafficCarTemplates::CarList()->trafficCars[0]};
  test::TrafficScene scene(test::OneWayLanes(), LN_GamePlayHandler::Mode::OneWay, list);
  harness.Step();
  std::vector<LN_TrafficCar*> before;
  for (auto& car : scene.pool->_trafficCars) before.push_back(car.get());
  for (int round = 0; round < 5; ++round) {
    // Each jump of 2000 units is twice the length of the whole window.
    scene.camera->transform()->SetPosition({0, 5, 2000.0f * static_cast<float>(round + 1)});
    scene.pool->AnimateTraffic();
    ASSERT_EQ(scene.pool->_trafficCars.size(), 5u);
  }
  // The argument takes in inactive objects, so a surplus car left parked outside the live list
  // would be counted too.
  auto all = engine::FindObjectsOfType<LN_TrafficCar>(true);
  EXPECT_EQ(all.size(), 5u) << "the pool made new cars in steady state";
}

}  // namespace
