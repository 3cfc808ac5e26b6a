/*
 * Loads the race scenes and checks them from two sides: the static layout of each map, and a car
 * driven through a shift of the floating origin. The layout tests walk the map list, whose entry i
 * belongs to build index 2 + i. The driving tests share a setup that puts the player's car at full
 * throttle, then step frame by frame until the origin's teleport counter leaves 0. That shift
 * takes the car back 1000 m, and score, distance and camera must not show the jump.
 */
#include "RaceScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "GameScenes.h"
#include "drone/DroneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_FixFloatingOrigin.h"
#include "traffic/LN_TrafficPooling.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_RoadPooling.h"
#include "race/MapList.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

class RaceScenesTest : public test::EngineTest {
 protected:
  // The first map with no traffic, so the car can drive flat out with nothing in its way.
  void DriveFlatOutOnTheOpenRoad(LN_GamePlayHandler*& race, engine::vehicle::VehicleController*& car) {
    // Registration comes first, since the load below goes by build index: 0 and 1 precede the
    // maps, so 2 is the first of them.
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(2);
    // Cleared before the first frame is stepped, so that no traffic gets spawned from it.
    LN_TrafficPooling::Instance()->trafficCarData = nullptr;
    race = LN_GamePlayHandler::Instance();
    // The player's car is there only after some frames. A failed assertion returns from this
    // helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with
    // a null car.
    ASSERT_TRUE(harness.StepUntil([&] { return static_cast<bool>(race->player); }, 120));
    car = race->player->CarController();
    ASSERT_NE(car, nullptr);
    engine::vehicle::DriverInputs full;
    full.throttleInput = 1;
    car->InputComponent()->overridePlayerInputs = true;
    car->InputComponent()->OverrideInputs(full);
  }
};

TEST_F(RaceScenesTest, EveryMapOfTheListHasASceneAfterTheMainMenuAndEveryModeIsCovered) {
  RegisterGameScenes();
  auto maps = MapList::Instance();
  ASSERT_TRUE(maps);
  ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2 + static_cast<int>(maps->maps.size()));
  EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(1), kMainMenuSceneName);
  std::set<int> modes;
  for (size_t i = 0; i < maps->maps.size(); ++i) {
    EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(2 + static_cast<int>(i)), maps->maps[i].referenceName);
    modes.insert(maps->maps[i].mode);
  }
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "[RaceScenes]"));
}

TEST_F(RaceScenesTest, EachRoadRepeatsWithTheShiftAndCoversTheTrafficWindow) {
  for (const RaceSceneLayout& layout : RaceScenes::Layouts()) {
    float cycle = std::accumulate(layout.roadTemplates.begin(), layout.roadTemplates.end(), 0.0f);
    ASSERT_GT(cycle, 0) << layout.name;
    // A shift moves the car by 1000 m, so the cycle has to divide 1000 exactly: 250 leaves no
    // remainder, while 300 would leave 100 and the scenery would jump.
    EXPECT_EQ(std::fmod(1000.0f, cycle), 0) << layout.name << ": the road must look the same after a shift";
  }
  RegisterGameScenes();
  auto maps = MapList::Instance();
  for (size_t i = 0; i < maps->maps.size(); ++i) {
    // Each map starts from a restarted engine, so the singletons read below belong to the map just
    // loaded; the scenes then have to be registered again.
    Restart();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(2 + static_cast<int>(i));
    const std::string& name = maps->maps[i].referenceName;
    auto* roads = LN_RoadPooling::Instance();
    ASSERT_NE(roads, nullptr) << name;
    ASSERT_FALSE(roads->roads.empty());
    float start = roads->roads.front()->transform()->position().z;
    // The pool has one length per template, not per copy. The row ends with a copy of the last
    // template, so the last length fits.
    float end = roads->roads.back()->transform()->position().z + roads->roadLength.back();
    // Traffic lives from 400 m behind to 600 m ahead of a car anywhere in the first chunk.
    EXPECT_LE(start, -400) << name;
    EXPECT_GE(end, 1600) << name;
    for (size_t k = 1; k < roads->roads.size(); ++k) {
      // The modulo leads from a copy back to its template: with 2 templates, copy 2 uses length
      // entry 0 again.
      float previousEnd = roads->roads[k - 1]->transform()->position().z +
                          roads->roadLength[(k - 1) % roads->roadLength.size()];
      EXPECT_FLOAT_EQ(roads->roads[k]->transform()->position().z, previousEnd) << name << " piece " << k;
    }

    auto* race = LN_GamePlayHandler::Instance();
    ASSERT_NE(race, nullptr) << name;
    EXPECT_EQ(static_cast<int>(race->mode), maps->maps[i].mode) << name;
    ASSERT_TRUE(race->spawnLocation) << name;
    EXPECT_GE(race->spawnLocation->position().z, 0) << "the car starts inside the first chunk";
    auto* traffic = LN_TrafficPooling::Instance();
    ASSERT_NE(traffic, nullptr) << name;
    EXPECT_EQ(traffic->lines.size(), 4u) << name;
    EXPECT_TRUE(traffic->trafficCarData && !traffic->trafficCarData->trafficCars.empty()) << name;
    EXPECT_NE(LN_FixFloatingOrigin::Instance(), nullptr) << name;
    EXPECT_NE(engine::vehicle::VehicleRegistry::Instance(), nullptr) << name;
    EXPECT_NE(engine::render::Camera::main(), nullptr) << name;
  }
}

}  // namespace

namespace {

TEST_F(RaceScenesTest, ARunThroughAShiftOfTheOriginCountsOnlyTheDriving) {
  LN_GamePlayHandler* race = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  ASSERT_NO_FATAL_FAILURE(DriveFlatOutOnTheOpenRoad(race, car));

  LN_PlayerHandler* run = race->player.get();
  // Driving counts once the run has started counting its distance, a few seconds in.
  float driven = 0, startDistance = -1, largestStep = 0, shiftStep = -1;
  float lastZ = car->transform()->position().z, lastScore = run->score;
  // At most 5400 frames, so a car that gets stuck ends the loop instead of hanging the test.
  for (int frame = 0; frame < 60 * 90 && LN_FixFloatingOrigin::Instance()->ChunksTeleported() == 0; ++frame) {
    // Read before the step, so that startDistance and lastZ describe the same moment.
    if (startDistance < 0 && run->startTimeDistance <= 0) startDistance = run->distance;
    harness.Step();
    float z = car->transform()->position().z, step = run->score - lastScore;
    bool shifted = LN_FixFloatingOrigin::Instance()->ChunksTeleported() == 1;
    if (shifted) shiftStep = step;
    else largestStep = std::max(largestStep, step);
    // On the shift frame z drops by 1000, which is added back: going from 999 to 1 counts as 1 +
    // 1000 - 999 = 2 m.
    if (startDistance >= 0) driven += z + (shifted ? 1000 : 0) - lastZ;
    lastZ = z;
    lastScore = run->score;
  }
  // shiftStep is still -1 if the loop ran out of frames without a shift.
  ASSERT_GE(shiftStep, 0) << "the car never left the first chunk: z " << car->transform()->position().z << " x " << car->transform()->position().x << " at " << car->absoluteSpeed << " km/h, crashed " << run->crashed;
  EXPECT_LT(car->transform()->position().z, 100) << "back at the start of the chunk";
  EXPECT_LE(shiftStep, 2 * largestStep + 1e-3f) << "the shift frame scores like any frame of driving";
  // The run's distance is in kilometres and driven in metres, hence the factor 1000.
  EXPECT_NEAR((run->distance - startDistance) * 1000, driven, 5) << "the distance is what was driven";
  harness.StepSeconds(1);
  EXPECT_GT(run->score, lastScore) << "and scoring goes on";
}

TEST_F(RaceScenesTest, MainCameraRidesWithTheCarThroughAShiftAndLendsItsViewToTheDrone) {
  LN_GamePlayHandler* race = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  ASSERT_NO_FATAL_FAILURE(DriveFlatOutOnTheOpenRoad(race, car));
  engine::render::Camera* camera = engine::render::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto gap = [&] { return engine::Vector3::Distance(camera->transform()->position(), car->transform()->position()); };

  harness.StepSeconds(1);
  float widest = 0;
  for (int frame = 0; frame < 60 * 90 && LN_FixFloatingOrigin::Instance()->ChunksTeleported() == 0; ++frame) {
    harness.Step();
    // The shift frame is measured too, so a camera left behind for even one frame would show a gap
    // near 1000 m.
    widest = std::max(widest, gap());
  }
  ASSERT_EQ(LN_FixFloatingOrigin::Instance()->ChunksTeleported(), 1) << "the car never left the first chunk";
  EXPECT_LT(widest, 15) << "the view stays with the car all the way";
  EXPECT_LT(gap(), 15) << "and comes back with it after the shift";

  // 30 m up is outside the 15 m limit of the driving view, so the last check can pass only if the
  // camera leaves this spot again.
  const engine::Vector3 above = car->transform()->position() + engine::Vector3(0, 30, 0);
  const engine::Quaternion lookingDown = engine::Quaternion::Euler(30, 0, 0);
  Corvane::Drone::DroneManager::Enable(above, lookingDown);
  harness.Step();
  EXPECT_EQ(camera->transform()->position(), above) << "the drone's view";
  EXPECT_EQ(camera->transform()->forward(), lookingDown * engine::Vector3::forward());
  Corvane::Drone::DroneManager::Disable();
  harness.Step();
  EXPECT_LT(gap(), 15) << "the driving view again";
}

}  // namespace
