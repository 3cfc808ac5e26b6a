/*
 * Puts each catalogue car through the same drive: a restarted engine, a new road, one second to
 * settle, then 20 seconds of full throttle. The car spawned from the catalogue's prefab is checked
 * twice, at rest for its height and after the run for speed and sideways drift. Its engine torque
 * is compared with the setup figures looked up by the same name, which ties the two lists
 * together. The lowest and highest final speeds are carried across the loop and compared after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "account/CarSetup.h"
#include "account/CarTemplates.h"
#include "account/PlayerCars.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleWheel.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/TestCar.h"
#include "support/EngineTest.h"

using engine::vehicle::VehicleController;

namespace {

class CarTemplatesDriveTest : public test::EngineTest {};

// Every catalogue car is a real car: it rests on its springs, runs straight and reaches a
// speed that suits it on full throttle.
TEST_F(CarTemplatesDriveTest, EveryCatalogueCarDrives) {
  auto catalogue = PlayerCars::Instance();
  ASSERT_TRUE(catalogue);
  auto setups = CarSetups::Instance();
  ASSERT_TRUE(setups);
  // Both start values lie outside the accepted speeds of 110 to 420, so the first car replaces
  // them.
  float slowest = 1e9f, fastest = 0;
  for (int i = 0; i < catalogue->Count(); ++i) {
    Restart();
    const std::string& name = catalogue->cars[static_cast<size_t>(i)].playerCar;
    // Compares names directly, so a car without an entry in the setups is reported by name before
    // its figures are used.
    bool listed = false;
    for (const CarSetup& s : setups->cars) listed = listed || s.playerCar == name;
    EXPECT_TRUE(listed) << name << " has no figures of its own";
    engine::PrefabRef prefab = catalogue->LoadCar(i, false);
    ASSERT_TRUE(prefab) << name;
    test::MakeRoad(8000, 40);
    VehicleController* car =
        engine::vehicle::VehicleApi::SpawnVexa(*prefab, {0, 0, 0}, engine::Quaternion::identity(), true, true, true);
    ASSERT_NE(car, nullptr) << name;
    EXPECT_EQ(car->Wheels().size(), 4u);
    EXPECT_FLOAT_EQ(car->Engine()->maximumTorqueAsNM, CarSetups::For(name).maximumTorqueAsNM);
    ASSERT_NE(car->GetComponent<LN_PlayerHandler>(), nullptr);
    EXPECT_EQ(car->GetComponent<LN_PlayerHandler>()->VehicleName, name);
    harness.StepSeconds(1);
    EXPECT_NEAR(car->transform()->position().y, 0, 0.06f) << name;
    engine::vehicle::DriverInputs full;
    full.throttleInput = 1;
    car->InputComponent()->overridePlayerInputs = true;
    car->InputComponent()->OverrideInputs(full);
    harness.StepSeconds(20);
    EXPECT_GT(car->speed, 110) << name;
    EXPECT_LT(car->speed, 420) << name;
    // No steering is given, so x should stay within 1 of the spawn point at 0.
    EXPECT_LT(std::fabs(car->transform()->position().x), 1) << name;
    slowest = std::min(slowest, car->speed);
    fastest = std::max(fastest, car->speed);
  }
  EXPECT_GT(fastest - slowest, 60);  // the figures make the cars differ
}

}  // namespace
