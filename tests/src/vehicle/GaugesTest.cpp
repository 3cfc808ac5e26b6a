/*
 * Checks the gauges that show a parked car's speed, revs, torque, gear and boost. In-car widgets
 * hang below the car, while the screen dashboard takes the player vehicle from the registry and
 * shows an idle state without one. Tests write the car's and engine's values directly, step once
 * and read back the text, needle angle or shader level. Dial needles map a value range onto an
 * angle range, and the boost bar also smooths its value over time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_NmText.h"
#include "vehicle/Kinemo_SpeedDial.h"
#include "vehicle/Kinemo_SpeedText.h"
#include "vehicle/Kinemo_TurboBar.h"
#include "vehicle/Kinemo_TurboBarText.h"
#include "vehicle/Kinemo_UI_Visual_Dashboard.h"

using engine::GameObject;
using Dashboard = Kinemo_UI_Visual_Dashboard;

namespace {

class GaugesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = test::ParkedCar();
    motor = test::ParkedEngine(*car);
  }
  // Works for widgets that have a public text member. The object is made a child of the car first,
  // so the widget has the car above it from the start.
  template <class T>
  T* Widget() {
    GameObject* go = GameObject::Create("Gauge");
    go->transform()->SetParent(car->transform(), false);
    auto* widget = go->AddComponent<T>();
    widget->text = go->AddComponent<engine::Text>();
    return widget;
  }
  // Reverse at 30 km/h in neutral-free gear 2.
  void Reversing() {
    car->speed = -30;
    car->absoluteSpeed = 30;
    car->speedMph = -30 * 0.621371f;
    car->direction = -1;
    car->engineRPM = 2500;
  }
  // The registry is set before the dashboard is created, so the choice with or without a car holds
  // from its first frame. The needles run from 0 to -180 degrees, which means a negative speed
  // turns them the positive way.
  Dashboard* Screen(bool withCar) {
    auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
    registry->activePlayerVehicle = withCar ? car : nullptr;
    GameObject* go = GameObject::Create("Dashboard");
    auto* dash = go->AddComponent<Dashboard>();
    dash->gear = go->AddComponent<engine::Text>();
    auto needle = [&](Dashboard::RPMDial& d, float maxValue) {
      GameObject* n = GameObject::Create("Needle");
      d.dial = n->transform();
      d.text = n->AddComponent<engine::Text>();
      d.minAngle = 0;
      d.maxAngle = -180;
      d.maxRpm = maxValue;
    };
    needle(dash->rPMDial, 8000);
    needle(dash->speedDial, 240);
    return dash;
  }

  engine::vehicle::VehicleController* car = nullptr;
  engine::vehicle::VehicleEngine* motor = nullptr;
};

// Torque is rounded to a whole number, 253.6 to 254. The boost of 7.25 is exact in binary and lies
// halfway between two results; 7.3 requires halves to round up, where printf would normally round
// to the even digit and give 7.2.
TEST_F(GaugesTest, InCarTextsShowTorqueSpeedAndBoostInMetricUnits) {
  engine::PlayerPrefs::SetInt("Units", 1);
  auto* torque = Widget<Kinemo_NmText>();
  auto* speed = Widget<Kinemo_SpeedText>();
  auto* boost = Widget<Kinemo_TurboBarText>();
  Reversing();
  motor->producedTorqueAsNM = 253.6f;
  motor->turboChargePsi = 7.25f;
  harness.Step();
  EXPECT_EQ(torque->text->text(), "254");
  EXPECT_EQ(speed->text->text(), "30") << "in-car speed stays in km/h and positive";
  EXPECT_EQ(boost->text->text(), "7.3");
}

// Setting 0 shows km/h without a sign: 30 / 240 x -180 = -22.5 degrees. Setting 1 shows mph with
// its sign: -30 x 0.621371 = -18.64, which reads as -19 and turns the needle by +13.98 degrees.
TEST_F(GaugesTest, TheScreenDashboardFollowsTheUnitsSetting) {
  struct Case {
    int units;
    const char* speedText;
    float speedAngle;
  } cases[] = {{0, "30", -22.5f}, {1, "-19", 13.98f}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt("Units", c.units);
    Reversing();
    Dashboard* dash = Screen(true);
    harness.Step();
    EXPECT_EQ(dash->speedDial.text->text(), c.speedText) << c.units;
    // Local Euler angles are read back from 0 to 360, so the expected -22.5 is compared as 337.5.
    EXPECT_NEAR(dash->speedDial.dial->localEulerAngles().z, c.speedAngle < 0 ? 360 + c.speedAngle : c.speedAngle,
                1e-2f)
        << c.units;
    EXPECT_EQ(dash->rPMDial.text->text(), "2500");
    EXPECT_EQ(dash->gear->text(), "R");
    // The old dashboard is destroyed and a step completes its removal, so the next case starts
    // with one dashboard only.
    GameObject::Destroy(dash->gameObject());
    harness.Step();
  }
}

TEST_F(GaugesTest, TheGearLetterAndTheIdleDashboard) {
  Dashboard* dash = Screen(false);
  harness.Step();
  EXPECT_EQ(dash->gear->text(), "N");
  EXPECT_EQ(dash->speedDial.text->text(), "0");
  EXPECT_NEAR(dash->speedDial.dial->localEulerAngles().z, 0, 1e-3f);
  // Without a car the letter is N, the same as on the idle dashboard above.
  EXPECT_EQ(Dashboard::GearText(nullptr), "N");
  struct Case {
    int direction;
    bool neutral;
    int gear;
    const char* text;
  } cases[] = {{1, false, 0, "1"}, {1, false, 4, "5"}, {1, true, 4, "N"}, {-1, true, 0, "R"}};
  // Reverse is decided before neutral: direction -1 gives R even with the neutral flag set.
  // Forward gears are stored from 0 and shown from 1, so 4 reads as 5.
  for (const Case& c : cases) {
    car->direction = c.direction;
    car->NGearNow = c.neutral;
    car->currentGear = c.gear;
    EXPECT_EQ(Dashboard::GearText(car), c.text);
  }
}

TEST_F(GaugesTest, TheNeedleTurnsOnItsAxisAndTheNumberTurnsRedAboveTheThreshold) {
  GameObject* n = GameObject::Create("Needle");
  n->transform()->SetLocalEulerAngles({10, 20, 30});
  Dashboard::RPMDial dial;
  dial.dial = n->transform();
  dial.text = n->AddComponent<engine::Text>();
  dial.text->SetColor(engine::Color::green());
  dial.minAngle = 10;
  dial.maxAngle = 110;
  dial.minRpm = 0;
  dial.maxRpm = 200;
  dial.colorText = true;
  // Called once the starting angles and the green colour are set, since both must be known later:
  // the two unused axes keep their angles, and the number turns green again after it was red.
  dial.Init();
  struct Case {
    Dashboard::RotateAround axis;
    float value;
    engine::Vector3 euler;
    engine::Color color;
  } cases[] = {
      {Dashboard::RotateAround::X, 100, {60, 20, 30}, engine::Color::green()},
      {Dashboard::RotateAround::Y, 120, {10, 70, 30}, engine::Color::green()},
      {Dashboard::RotateAround::Z, 121, {10, 20, 70.5f}, engine::Color::red()},
      {Dashboard::RotateAround::Z, 300, {10, 20, 160}, engine::Color::red()},  // not clamped
      {static_cast<Dashboard::RotateAround>(7), 100, {10, 20, 30}, engine::Color::green()},
  };
  // With 0 to 200 mapped onto 10 to 110 degrees, 100 gives 60 and 121 gives 70.5. The number is
  // still green at 120 and red at 121. A value of 300 runs past the end to 160, and an axis
  // outside the enum leaves the needle alone.
  for (const Case& c : cases) {
    // Each case starts from the same pose; otherwise the angle left on the previous axis would
    // show up in the next result.
    n->transform()->SetLocalEulerAngles({10, 20, 30});
    dial.rotateAround = c.axis;
    dial.Update(c.value);
    engine::Vector3 e = n->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-2f) << c.value;
    EXPECT_NEAR(e.y, c.euler.y, 1e-2f) << c.value;
    EXPECT_NEAR(e.z, c.euler.z, 1e-2f) << c.value;
    EXPECT_EQ(dial.text->color(), c.color) << c.value;
  }
  // Both ends are 3, so there is nothing to divide by. A value past that point gives the upper
  // result, a value before it the lower one.
  EXPECT_FLOAT_EQ(Dashboard::Remap(5, 3, 3, 10, 20), 20) << "an empty range gives the end reached";
  EXPECT_FLOAT_EQ(Dashboard::Remap(2, 3, 3, 10, 20), 10);
}

TEST_F(GaugesTest, TheBoostBarFollowsExponentiallyAndTheShaderDialTakesALevel) {
  GameObject* go = GameObject::Create("Boost");
  go->transform()->SetParent(car->transform(), false);
  auto* bar = go->AddComponent<Kinemo_TurboBar>();
  bar->bar.dial = go->transform();
  bar->bar.maxRpm = 20;
  bar->bar.maxAngle = 100;
  motor->turboChargePsi = 10;
  // The bar covers 0.1 x 6 = 0.6 of the gap in this step, so it goes from 0 to 6 of 10 psi, and
  // the needle shows 6 / 20 x 100 = 30 degrees.
  harness.Step(0.1f);
  EXPECT_NEAR(bar->currentPsi, 6, 1e-4f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 1e-2f);
  // Here the share would be 0.5 x 6 = 3. Held at 1 it lands on 10, while unlimited it would
  // overshoot to 6 + 4 x 3 = 18.
  harness.Step(0.5f);
  EXPECT_FLOAT_EQ(bar->currentPsi, 10) << "frame time x smoothness of 1 or more jumps";

  auto shared = std::make_shared<engine::render::Material>("Gauge");
  auto* renderer = go->AddComponent<engine::render::Renderer>();
  renderer->sharedMaterials = {shared};
  auto* dial = go->AddComponent<Kinemo_SpeedDial>();
  dial->meshRenderer = renderer;
  car->absoluteSpeed = 300;
  car->engineRPM = 4000;
  harness.Step();
  int level = engine::render::Material::PropertyToID("_Level");
  // The dial writes to its own copy of the material, so other gauges that use the shared one keep
  // their level.
  ASSERT_NE(dial->Material(), shared);
  EXPECT_FLOAT_EQ(dial->Material()->GetFloat(level), 1.5f) << "no clamping";
  dial->mode = Kinemo_SpeedDial::Mode::RPM;
  // The curve takes the place of the linear range and is read at the raw engine speed: 4000 on a
  // line from 0 to 8000 gives 0.5.
  dial->useCurveInstead = true;
  dial->curve = engine::AnimationCurve::Linear(0, 0, 8000, 1);
  harness.Step();
  EXPECT_FLOAT_EQ(dial->Material()->GetFloat(level), 0.5f);
}

}  // namespace
