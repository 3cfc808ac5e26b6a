/*
 * Checks the brake disc temperature and the glow it produces. A pure step function heats the disc
 * from brake torque and wheel speed, cools it towards a floor and limits the result. The glow
 * component then maps the temperature through a preset's range, colour gradient and intensity
 * curve onto the emission of one copied material. The wheel component joins the two: it starts
 * from the weather's air temperature, steps with the physics and passes its value to the glow
 * under the wheel model.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_WheelGlow.h"
#include "vehicle/VehicleWheelTemperature.h"
#include "weather/WeatherManager.h"

using engine::Color;
using engine::GameObject;
using engine::render::Material;

namespace {

// Cooling is time x (temperature - floor) x (6.2 + 0.1 x speed) x 0.005, so 75 degrees over a
// floor of 40 loses 0.02 x 35 x 6.2 x 0.005 = 0.0217 in a step. Heat goes in first: the braking
// case rises to 100.3267 and then cools from that value, not from 100. Heating needs both torque
// and spin, and the direction of spin does not matter. A disc below the floor is lifted to it in
// one step.
TEST(BrakeTemperatureStepTest, HeatsUnderBrakingCoolsTowardsTheFloorAndStaysInRange) {
  struct Case {
    const char* name;
    float T, ambient, torque, rpm, speed, expected;
  } cases[] = {
      {"cools from the start temperature", 75, 25, 0, 0, 0, 75 - 0.02f * 35 * 6.2f * 0.005f},
      {"airflow cools faster", 75, 25, 0, 0, 30, 75 - 0.02f * 35 * 9.2f * 0.005f},
      {"a torque of 1 does not heat", 75, 25, 1, 1000, 0, 75 - 0.02f * 35 * 6.2f * 0.005f},
      {"a locked wheel does not heat", 75, 25, 3000, 0, 0, 75 - 0.02f * 35 * 6.2f * 0.005f},
      {"braking heats", 100, 25, 1000, 600, 0, 100.3267f - 0.02f * 60.3267f * 6.2f * 0.005f},
      {"backwards spin heats the same", 100, 25, 1000, -600, 0, 100.3267f - 0.02f * 60.3267f * 6.2f * 0.005f},
      {"within 0.05 of the floor it stops cooling", 40.04f, 25, 0, 0, 0, 40.04f},
      {"never below the floor", 30, 25, 0, 0, 0, 40},
      {"a hot day raises the floor", 60, 50, 0, 0, 0, 80},
      {"a cool day keeps the floor at 40", 39, 20, 0, 0, 0, 40},
      {"never above 900", 899.9f, 25, 100000, 3000, 0, 900},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(VehicleWheelTemperature::Step(c.T, c.ambient, c.torque, c.rpm, c.speed, 0.02f), c.expected, 1e-3f)
        << c.name;
}

// Builds a wheel with two renderers that share the disc material, in slot 1 behind the rim on the
// first and in slot 0 on the second, so both the renderer and the slot index matter.
class Kinemo_WheelGlowTest : public test::EngineTest {
 protected:
  Kinemo_WheelGlow* Glow(engine::GameObject* go, std::shared_ptr<Material> disc) {
    auto* renderer = go->AddComponent<engine::render::Renderer>();
    renderer->sharedMaterials = {std::make_shared<Material>("Rim"), disc};
    auto* second = go->AddComponent<engine::render::Renderer>();
    second->sharedMaterials = {disc};
    // Awake copies the materials, so they are set before the component is added.
    go->SetActive(false);
    auto* glow = go->AddComponent<Kinemo_WheelGlow>();
    // Each entry is a renderer and the slot of its disc material. The object is inactive here, so
    // Awake waits for SetActive(true) and finds the list filled.
    glow->materials = {{renderer, 1}, {second, 0}};
    go->SetActive(true);
    return glow;
  }
  static Color Emission(Kinemo_WheelGlow* glow) { return glow->materialInstance()->GetColor(Kinemo_WheelGlow::EmissionColor()); }
};

// The copy keeps the glow of one wheel out of the shared disc material, and both renderers must
// show the same copy so that a single colour change reaches them. The rim's slot is not listed and
// keeps its material.
TEST_F(Kinemo_WheelGlowTest, OneCopyOfTheDiscMaterialServesEveryRenderer) {
  auto disc = std::make_shared<Material>("Disc");
  GameObject* go = GameObject::Create("Wheel Model");
  Kinemo_WheelGlow* glow = Glow(go, disc);
  auto renderers = go->GetComponents<engine::render::Renderer>();
  ASSERT_TRUE(glow->materialInstance());
  EXPECT_NE(glow->materialInstance(), disc);
  EXPECT_EQ(renderers[0]->sharedMaterials[1], glow->materialInstance());
  EXPECT_EQ(renderers[1]->sharedMaterials[0], glow->materialInstance());
  EXPECT_EQ(renderers[0]->sharedMaterials[0]->name, "Rim");
  EXPECT_TRUE(glow->materialInstance()->IsKeywordEnabled("_EMISSION"));
}

// The colour is the gradient's value times the intensity, alpha included: the hot end of 1.6 gives
// an alpha of 1.6, and the cold end of 0 gives plain zero. Temperatures above the range hold the
// hot end, as 2000 does for Performance. In the 35 % Street case the colour is 0.875 of the way
// between two keys, so red is 0.28 + 0.47 x 0.875 = 0.69.
TEST_F(Kinemo_WheelGlowTest, TemperatureMapsOntoThePresetsGlow) {
  struct Case {
    BrakeGlowPreset preset;
    float temperature;
    Color expected;
  } cases[] = {
      {BrakeGlowPreset::Performance, 300, Color(0, 0, 0, 0)},
      {BrakeGlowPreset::Performance, 680, Color(1.6f, 0.68f * 1.6f, 0.18f * 1.6f, 1.6f)},
      {BrakeGlowPreset::Performance, 2000, Color(1.6f, 0.68f * 1.6f, 0.18f * 1.6f, 1.6f)},
      {BrakeGlowPreset::Street, 370, Color(0, 0, 0, 0)},
      {BrakeGlowPreset::Street, 620, Color(1.6f, 0.6f * 1.6f, 0.15f * 1.6f, 1.6f)},
      // At 35 % of Street's range the intensity key is exactly 1.
      {BrakeGlowPreset::Street, 370 + 0.35f * 250, Color(0.28f + 0.47f * 0.875f, 0.03f + 0.09f * 0.875f,
                                                         0.01f + 0.01f * 0.875f, 1)},
      {BrakeGlowPreset::Track, 850, Color(1.6f, 0.72f * 1.6f, 0.22f * 1.6f, 1.6f)},
  };
  Kinemo_WheelGlow* glow = Glow(GameObject::Create("Wheel Model"), std::make_shared<Material>("Disc"));
  for (const Case& c : cases) {
    // The preset comes first, since it sets the range and curves that the temperature is then
    // mapped with.
    glow->ApplyPreset(c.preset);
    glow->SetTemperature(c.temperature);
    Color got = Emission(glow);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.temperature;
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.temperature;
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.temperature;
    EXPECT_NEAR(got.a, c.expected.a, 1e-4f) << c.temperature;
  }
}

TEST_F(Kinemo_WheelGlowTest, TheCustomPresetKeepsItsOwnRangeAndAnEmptyRangeStaysDark) {
  Kinemo_WheelGlow* glow = Glow(GameObject::Create("Wheel Model"), std::make_shared<Material>("Disc"));
  glow->minVisibleTemperature = glow->maxTemperature = 500;
  // White at both ends and a flat intensity of 2 give (2, 2, 2, 2) at each position, so the result
  // shows that the custom curves were kept and that a range of zero width still yields a usable
  // number.
  glow->emissionColor.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
  glow->emissionIntensity = engine::AnimationCurve::Linear(0, 2, 1, 2);
  glow->ApplyPreset(BrakeGlowPreset::Custom);
  EXPECT_EQ(glow->preset, BrakeGlowPreset::Custom);
  EXPECT_FLOAT_EQ(glow->maxTemperature, 500);
  glow->SetTemperature(900);
  EXPECT_EQ(Emission(glow), Color(2, 2, 2, 2)) << "equal limits read as the start of the glow";
  // The copy is made in Awake, so a component that was not added to an object has none.
  EXPECT_FALSE(Kinemo_WheelGlow().materialInstance());
}

TEST_F(Kinemo_WheelGlowTest, AWheelStartsAtThreeTimesTheAirAndDrivesItsGlow) {
  // Set before the wheel exists, because the starting temperature is taken from the air: 3 x 30 =
  // 90.
  Weather::WeatherManager::Instance()->temperatureCelsius = 30;
  GameObject* carObject = GameObject::Create("Car");
  carObject->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* car = carObject->AddComponent<engine::vehicle::VehicleController>();
  car->SetEnabled(false);
  GameObject* wheelObject = GameObject::Create("Wheel");
  wheelObject->transform()->SetParent(carObject->transform(), false);
  auto* collider = wheelObject->AddComponent<engine::WheelCollider>();
  auto* wheel = wheelObject->AddComponent<engine::vehicle::VehicleWheel>();
  GameObject* model = GameObject::Create("Model");
  GameObject* discObject = GameObject::Create("Disc");
  discObject->transform()->SetParent(model->transform(), false);
  Kinemo_WheelGlow* glow = Glow(discObject, std::make_shared<Material>("Disc"));
  // The glow sits on a child of the model, not of the wheel object, and the temperature component
  // gets to it through this reference.
  wheel->wheelModel = model->transform();
  auto* disc = wheelObject->AddComponent<VehicleWheelTemperature>();
  disc->glowPreset = BrakeGlowPreset::Track;

  // A step this short ends before the disc has had time to cool, so the starting value can be
  // compared exactly.
  harness.Step(0.001f);
  EXPECT_FLOAT_EQ(disc->Temperature(), 90);
  // Torque alone does not heat: the car stands, the wheel does not spin, and the temperature can
  // only fall towards the floor.
  collider->SetBrakeTorque(1000);
  harness.StepUntil([&] { return engine::Time::fixedTime() > 0.1f; });
  EXPECT_LT(disc->Temperature(), 90) << "a standing wheel only cools";
  EXPECT_EQ(glow->preset, BrakeGlowPreset::Track);
  EXPECT_EQ(Emission(glow), Color(0, 0, 0, 0)) << "far below the visible range";
  // With the collider off the temperature is neither heated nor cooled, so it must be exactly the
  // same ten frames later.
  collider->SetEnabled(false);
  float frozen = disc->Temperature();
  harness.StepFrames(10);
  EXPECT_FLOAT_EQ(disc->Temperature(), frozen) << "a disabled wheel keeps its temperature";
}

// The first call to Instance makes the object and later calls return the same one. The 25 degrees
// are its own default and must not be the 30 set in the test above. With rain not allowed,
// SetRain(1) has no effect and Rain stays 0.
TEST_F(Kinemo_WheelGlowTest, WithoutAWeatherManagerTheSceneGetsOneWithoutRain) {
  Weather::WeatherManager* weather = Weather::WeatherManager::Instance();
  EXPECT_EQ(weather->gameObject()->name(), "WeatherManager");
  EXPECT_FLOAT_EQ(weather->temperatureCelsius, 25);
  EXPECT_FALSE(weather->rainAllowed);
  weather->SetRain(1);
  EXPECT_EQ(weather->Rain(), 0);
  EXPECT_EQ(Weather::WeatherManager::Instance(), weather);
}

}  // namespace
