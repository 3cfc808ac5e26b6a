/*
 * Clicks a dashboard button whose type is 31 and counts how often the wipers of a car are
 * switched. The fixture spawns a car, hangs a counting switch below it and sends the click through
 * a separate button object, which is given no reference to the car. The click therefore has to
 * find its car by itself, and the counter shows whether it did.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDashboardButton.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleWiperSwitch.h"
#include "scenarios/TestCar.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::vehicle;

class CountingWipers : public VehicleWiperSwitch {
 public:
  int switches = 0;
  void Switch() override { ++switches; }
};

class DashboardButtonTest : public test::EngineTest {
 protected:
  VehicleController* Car(bool player, bool controllable, const Vector3& at = {}) {
    return VehicleApi::SpawnVexa(test::CarPrefab(), at, Quaternion::identity(), player, controllable, true);
  }
  CountingWipers* Wipers(VehicleController* car) {
    GameObject* go = GameObject::Create("Wipers");
    go->transform()->SetParent(car->transform(), false);
    return go->AddComponent<CountingWipers>();
  }
  void Click() {
    auto* button = GameObject::Create("Wipers Button")->AddComponent<VehicleDashboardButton>();
    // Nothing here sets the type, so the click relies on 31 being what a newly added button
    // carries.
    EXPECT_EQ(static_cast<int>(button->buttonType), 31);
    PointerEventData click(nullptr);
    button->OnPointerClick(click);
  }
};

TEST_F(DashboardButtonTest, TheWipersButtonSwitchesOnlyThePlayersControllableCar) {
  const struct {
    const char* car;
    bool player, controllable;
    int switches;
  } table[] = {{"the player's car", true, true, 1}, {"a car taken out of the player's hands", true, false, 0},
               {"someone else's car", false, true, 0}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.car);
    VehicleController* car = Car(c.player, c.controllable);
    CountingWipers* wipers = Wipers(car);
    Click();
    EXPECT_EQ(wipers->switches, c.switches);
    // Checked in the rows that expect 0 too, so a zero can't come from wipers the car failed to
    // find.
    EXPECT_EQ(car->WiperAutoController(), wipers);
    // Removes the car before the next row, so that a click can't reach the car of an earlier one.
    Object::DestroyImmediate(car->gameObject());
  }
}

TEST_F(DashboardButtonTest, ACarWithoutWipersSaysSoAndAnInputPutAwayHearsNothing) {
  VehicleController* car = Car(true, true);
  Click();
  EXPECT_TRUE(log().Contains(LogType::Error, "WiperAutoController is missing on this car."));

  CountingWipers* wipers = Wipers(car);
  car->InputComponent()->SetEnabled(false);
  Click();
  EXPECT_EQ(wipers->switches, 0);
  car->InputComponent()->SetEnabled(true);
  Click();
  EXPECT_EQ(wipers->switches, 1);
}

}  // namespace
