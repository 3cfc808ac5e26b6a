#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DriveTestScene.h"
#include "account/PlayerCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/VehicleRegistrySetup.h"
#include "menu/LN_CarStats.h"
#include "menu/LN_CustomizationUIManager.h"
#include "scenarios/HeadlessDriver.h"
#include "support/EngineTest.h"

namespace {

// Long enough for the heaviest car to settle at the speed its drag allows.
constexpr float kRunSeconds = 120;

class CarFiguresTest : public test::EngineTest {
 protected:
  // The catalogue car at the start of a long straight road, as the player's car.
  engine::vehicle::VehicleController* Spawn(int index) {
    using namespace engine;
    VehicleRegistrySetup::Install();
    auto* road = GameObject::Create("Road");
    road->transform()->SetPosition({0, -0.5f, DriveTestScene::RoadLength * 0.5f - 100});
    road->AddComponent<BoxCollider>()->SetSize({DriveTestScene::LaneWidth * 3 + 2, 1, DriveTestScene::RoadLength});
    vehicle::VehicleRegistry::GetOrCreate();
    PrefabRef car = PlayerCars::Instance()->LoadCar(index, false);
    if (!car) return nullptr;
    return vehicle::VehicleApi::SpawnVexa(*car, {0, 0, 0}, Quaternion::identity(), true, true, true);
  }

  // Flat out up the road: the highest speed the car holds.
  float TopSpeedOnTheRoad(engine::vehicle::VehicleController& car) {
    HeadlessDriver driver;
    driver.Drive(&car, DriveTestScene::LaneWidth);
    float top = 0;
    while (engine::Time::time() < kRunSeconds) {
      driver.Update();
      harness.Step();
      top = std::max(top, car.absoluteSpeed);
    }
    return top;
  }
};

// The showroom's km/h is what the car reaches in a straight run, within 10 %; the speed bar says
// the same km/h, the bars stay in 0..100 % and the cars do not all handle alike.
TEST_F(CarFiguresTest, EveryCarReachesTheTopSpeedTheShowroomShows) {
  auto catalogue = PlayerCars::Instance();
  ASSERT_TRUE(catalogue && !catalogue->cars.empty());
  float leastHandling = 1, mostHandling = 0;
  for (int i = 0; i < static_cast<int>(catalogue->cars.size()); ++i) {
    Restart();
    engine::vehicle::VehicleController* car = Spawn(i);
    ASSERT_NE(car, nullptr) << i;
    const std::string name = car->gameObject()->name();
    SCOPED_TRACE(name);
    const float shown = LN_CarStats::CalculateMaxSpeed(*car);
    const auto ratings = LN_CustomizationUIManager::Ratings(*car);
    const float reached = TopSpeedOnTheRoad(*car);
    EXPECT_NEAR(shown, reached, reached * 0.1f);
    EXPECT_NEAR(ratings[3] * 400, shown, 5) << "the speed bar";
    // The engine bar fills at 800 N m, which only the hypercar passes.
    EXPECT_GT(ratings[0], 0) << "engine";
    if (name.rfind("CHIRR", 0) != 0) {
      EXPECT_LE(ratings[0], 1) << "engine";
    }
    for (int bar : {1, 2, 3}) {
      EXPECT_GT(ratings[bar], 0) << bar;
      EXPECT_LE(ratings[bar], 1) << bar;
    }
    leastHandling = std::min(leastHandling, ratings[1]);
    mostHandling = std::max(mostHandling, ratings[1]);
  }
  EXPECT_GT(mostHandling - leastHandling, 0.2f) << "every car handles alike";
}

}  // namespace
