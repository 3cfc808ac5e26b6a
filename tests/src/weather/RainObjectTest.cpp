/*
 * Follows one car's RainObject from rain to wet paint and glass. On the first frame it copies the
 * rain-capable materials, then its wetness climbs or falls towards the current rain and is written
 * to those copies, while the droplet surface gets spawn values from the rain itself. Tests set the
 * quality flags before making a car and change its wiring before the first step. RainObject also
 * keeps a list of enabled cars, whose first entry drives the shared blur switch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "src/weather/CarRainFixtures.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/SimpleRainManager.h"
#include "weather/WindshieldBlurSwitch.h"
#include "weather/WipersMaterialTexture.h"

namespace {

using engine::render::Material;
using engine::render::MaterialRef;
using Weather::WeatherManager;

float Amount(const MaterialRef& m) { return m->GetFloat(Material::PropertyToID("_RainAmount")); }
float Strength(const MaterialRef& m) { return m->GetFloat(Material::PropertyToID("_RainStrength")); }
bool Wet(const MaterialRef& m) { return m->IsKeywordEnabled("_RAIN_ENABLED"); }

class RainObjectTest : public test::EngineTest {
 protected:
  // Runs after the base set-up and turns both quality flags on, so a test that needs other flags
  // has to set them before it makes its car.
  void SetUp() override {
    EngineTest::SetUp();
    Prefs(1, 1);
  }
  static void Prefs(int shaders, int windshield) {
    engine::PlayerPrefs::SetInt("UseRainShaders", shaders);
    engine::PlayerPrefs::SetInt("UseRainWindshield", windshield);
  }
  WeatherManager* Weather(float rain) {
    auto* weather = test::MakeWeather(true);
    weather->SetRain(rain);
    return weather;
  }
  // The body's material as the car draws it (its own copy).
  static MaterialRef Drawn(engine::render::Renderer* r, int slot = 0) { return r->sharedMaterials[slot]; }
};

// Wetness rises by 0.3 a second and falls by 0.04. After 3.25 s it is about 0.975 and by 3.35 s it
// is capped at 1. Drying leaves 0.02 after 24.5 s, 0.004 after 24.9 s and 0 after 25.1 s, so the
// keyword goes off shortly before the paint is fully dry.
TEST_F(RainObjectTest, TheBodySoaksInAboutThreeSecondsAndDriesInTwentyFive) {
  auto* weather = Weather(1);
  auto car = test::MakeRainyCar();
  harness.Step();  // the start routine runs at the end of the first frame: dry, aiming at the rain
  EXPECT_FLOAT_EQ(car.rain->currentMaterialsRainAmount(), 0);
  EXPECT_FLOAT_EQ(car.rain->currentRainAmount(), 1);
  harness.StepSeconds(3.25f);
  EXPECT_LT(car.rain->currentMaterialsRainAmount(), 1);
  EXPECT_GT(car.rain->currentMaterialsRainAmount(), 0.95f);
  harness.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(car.rain->currentMaterialsRainAmount(), 1);
  EXPECT_FLOAT_EQ(Amount(Drawn(car.body)), 1);

  weather->SetRain(0);
  harness.StepSeconds(24.5f);
  EXPECT_TRUE(Wet(Drawn(car.body)));
  harness.StepSeconds(0.4f);
  EXPECT_GT(car.rain->currentMaterialsRainAmount(), 0);
  EXPECT_FALSE(Wet(Drawn(car.body)));  // below the threshold, though not yet dry
  harness.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(car.rain->currentMaterialsRainAmount(), 0);
  EXPECT_FALSE(Wet(Drawn(car.body)));
}

TEST_F(RainObjectTest, WetnessAtTheThresholdCountsAsDry) {
  const struct {
    float rain;
    // One flag serves the glass, the blur and both keywords, as they all share the same strict
    // threshold of 0.01.
    bool visible;
  } table[] = {{0.01f, false}, {0.0101f, true}, {0.5f, true}, {0, false}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.rain);
    Weather(c.rain);
    auto car = test::MakeRainyCar();
    harness.StepSeconds(2);  // longer than soaking up to these amounts takes
    EXPECT_FLOAT_EQ(car.rain->currentMaterialsRainAmount(), c.rain);
    EXPECT_EQ(car.rain->IsRainVisibleOnWindshield(), c.visible);
    EXPECT_EQ(car.rain->needsBlur(), c.visible);
    EXPECT_EQ(Wet(Drawn(car.body)), c.visible);
    EXPECT_EQ(Wet(car.rain->windshieldMaterials().at(0)), c.visible);
    engine::Object::DestroyImmediate(car.root);
    // The weather goes as well as the car, so the next row starts with a new one and none of the
    // previous rain.
    engine::Object::DestroyImmediate(WeatherManager::Instance()->gameObject());
  }
}

// The windshield flag has no effect without the shader flag. The blur follows the shader flag
// alone: with 1 and 0 it is on although no rain shows on the glass.
TEST_F(RainObjectTest, TheTwoQualityFlagsDecideWhatGetsWet) {
  const struct {
    int shaders, windshield;
    bool body, glass, blur;
  } table[] = {
      {0, 0, false, false, false},
      {0, 1, false, false, false},
      {1, 0, true, false, true},
      {1, 1, true, true, true},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(testing::Message() << "shaders " << c.shaders << ", windshield " << c.windshield);
    // The flags must be set before MakeRainyCar, because a car keeps the ones it was made with.
    Prefs(c.shaders, c.windshield);
    Weather(0.8f);
    auto car = test::MakeRainyCar();
    harness.StepSeconds(2);
    EXPECT_EQ(Wet(Drawn(car.body)), c.body);
    EXPECT_EQ(Wet(car.rain->windshieldMaterials().at(0)), c.glass);
    EXPECT_EQ(car.rain->IsRainVisibleOnWindshield(), c.glass);
    EXPECT_EQ(WindshieldBlurSwitch::Enabled, c.blur);
    // The droplet surface gets its spawn values whatever the flags say.
    EXPECT_FLOAT_EQ(car.surface->m_SpawnAmount, car.rain->dropletsSpawnAmountCurve.Evaluate(0.8f));
    EXPECT_GT(car.surface->shaderUpdates, 0);
    engine::Object::DestroyImmediate(car.root);
    engine::Object::DestroyImmediate(WeatherManager::Instance()->gameObject());
  }
}

// Index -1 takes all rain-capable slots and skips the plain, null and shaderless ones. Indices 5
// and -2 and the record without a renderer take nothing. A material already named "(Instance)" is
// used as it is, so a car is not copied twice.
TEST_F(RainObjectTest, BodyMaterialsAreCopiedOnceAndOnlyRainCapableSlotsTaken) {
  Weather(1);
  auto car = test::MakeRainyCar();
  auto plain = test::RainMaterial("Plain", false);
  auto noShader = std::make_shared<Material>("No shader");
  auto a = test::RainMaterial("A"), b = test::RainMaterial("B"), c = test::RainMaterial("C");
  auto* every = test::DrawnPart(*car.root, "Every", {a, plain, nullptr, noShader, b});
  auto* three = test::DrawnPart(*car.root, "Three", {c, test::RainMaterial("D"), test::RainMaterial("E")});
  auto* second = test::DrawnPart(*car.root, "Second", {test::RainMaterial("F"), c});
  auto already = test::RainMaterial("G (Instance)");
  auto* copied = test::DrawnPart(*car.root, "Copied", {already});
  // This replaces the fixture's body record, so the body's paint is not among the four materials
  // counted below.
  car.rain->renderers = {{every, -1}, {three, 5}, {three, -2}, {second, 1}, {copied, 0}, {{}, -1}};
  harness.StepSeconds(0.5f);

  const auto& taken = car.rain->rainMaterials();
  ASSERT_EQ(taken.size(), 4u);  // A and B of every slot, C of the second record, G as it is
  EXPECT_EQ(taken[0], every->sharedMaterials[0]);
  EXPECT_EQ(taken[1], every->sharedMaterials[4]);
  EXPECT_EQ(taken[2], second->sharedMaterials[1]);
  EXPECT_EQ(taken[3], already);
  EXPECT_NE(taken[0], a);
  EXPECT_EQ(every->sharedMaterials[1], plain);
  // The same asset C stays in this slot while the other part, which names its slot, draws a copy
  // of it.
  EXPECT_EQ(three->sharedMaterials[0], c);  // index 5 on three slots takes nothing
  // The shared assets stay dry; the car's copies get wet.
  EXPECT_FALSE(Wet(a));
  EXPECT_FLOAT_EQ(Amount(a), 0);
  EXPECT_TRUE(Wet(taken[0]));
  EXPECT_TRUE(Wet(already));
  EXPECT_FALSE(Wet(plain));
  // The fixture's car has no streak manager, and the paint has to get wet without one.
  EXPECT_EQ(car.rain->simpleRainManager.get(), nullptr);
}

// The tiling is the square root of surface area over texture area, divided by 0.17. Here that is
// sqrt(4 / 0.25) = 4, then 4 / 0.17, about 23.5 on both axes, so a part whose texture is stretched
// wider gets more repeats.
TEST_F(RainObjectTest, TheWetDetailKeepsItsWorldSizeFromTheMeshTextureSpread) {
  Weather(1);
  auto car = test::MakeRainyCar();
  auto* filter = car.body->gameObject()->AddComponent<engine::render::MeshFilter>();
  // The mesh is attached and filled before the first step, as the spread is worked out when the
  // car sets up its materials.
  filter->sharedMesh = std::make_shared<engine::render::Mesh>();
  // A 2 m square mapped onto half the texture: 4 m² over 0.25 of texture area.
  const engine::Vector3 corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const engine::Vector2 uvs[] = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  filter->sharedMesh->SetVertices(corners);
  filter->sharedMesh->SetUVs(0, uvs);
  filter->sharedMesh->SetTriangles(triangles);
  harness.StepFrames(2);
  float k = std::sqrt(16.0f) / 0.17f;
  EXPECT_EQ(Drawn(car.body)->GetVector(Material::PropertyToID("_BackgroundNormalMap_ST")), engine::Vector4(k, k, 0, 0));
}

// At a wetness of 0.5 the amount is about 0.71 and the strength about 0.89. Both roots lift small
// values, so light rain already shows clearly on the glass, while 0 and 1 stay as they are.
TEST_F(RainObjectTest, TheGlassShowsTheRootAndSixthRootOfTheWetness) {
  Weather(0.5f);
  auto car = test::MakeRainyCar();
  auto* wipers = car.root->AddComponent<WindshieldEffects::WipersTextureOutput>();
  car.rain->wipers = wipers;
  // Reaching 0.5 at 0.3 a second takes about 1.7 s, so the wetness has settled by now.
  harness.StepSeconds(3);
  const MaterialRef& glass = car.rain->windshieldMaterials().at(0);
  EXPECT_NE(glass, car.glass);
  EXPECT_EQ(glass, car.windshield->sharedMaterials[0]);
  // The surface and the wiper output must get the copy the renderer draws; writing to the shared
  // glass would not show on this car.
  EXPECT_EQ(car.surface->m_RainMaterial, glass);
  EXPECT_FLOAT_EQ(car.rain->currentMaterialsRainAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Amount(glass), std::pow(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(Strength(glass), std::pow(0.5f, 1.0f / 6.0f));
  EXPECT_FALSE(Wet(car.glass));
  ASSERT_EQ(wipers->texturesToSet.size(), 1u);
  EXPECT_EQ(wipers->texturesToSet[0].material, glass);
  EXPECT_EQ(wipers->texturesToSet[0].textureName, "_WipersTexture");
  EXPECT_TRUE(wipers->texturesToSet[0].useCustomName);
}

TEST_F(RainObjectTest, CoverDropsTheTargetAtOnceAndTheSpawnRateKeepsAFloor) {
  auto* weather = Weather(1);
  auto car = test::MakeRainyCar();
  // A straight line up to 400 makes the expected spawn rates plain: full rain gives 400, and no
  // rain gives 0 before the floor of 0.001 applies.
  car.rain->dropletsSpawnRateCurve = engine::AnimationCurve::Linear(0, 0, 1, 400);
  harness.StepSeconds(4);
  EXPECT_FLOAT_EQ(car.surface->m_SpawnRate, 400);
  int updates = car.surface->shaderUpdates;
  harness.StepFrames(10);
  EXPECT_EQ(car.surface->shaderUpdates, updates);  // the same rain is not handed on again

  weather->SetRain(0);
  harness.Step();
  EXPECT_FLOAT_EQ(car.rain->currentRainAmount(), 0);
  EXPECT_FLOAT_EQ(car.surface->m_SpawnAmount, 0);
  EXPECT_FLOAT_EQ(car.surface->m_SpawnRate, 0.001f);
  // The change from 1 to 0 is passed on exactly once, in the same frame in which the target drops.
  EXPECT_EQ(car.surface->shaderUpdates, updates + 1);
  // The target falls at once but the paint does not: a single frame of 1/60 s dries just 0.04 / 60
  // of it.
  EXPECT_NEAR(car.rain->currentMaterialsRainAmount(), 1 - 0.04f / 60, 1e-5f);
}

// The first car in the list sets the switch on behalf of all: here it needs no blur itself, yet
// the switch is on because the second car does.
TEST_F(RainObjectTest, TheFirstEnabledCarSwitchesTheBlurForEveryCar) {
  Weather(1);
  // The first car is made with both flags off and keeps them, although they are turned on again
  // before the first frame.
  Prefs(0, 0);
  auto dry = test::MakeRainyCar("Dry");  // its glass never shows rain
  Prefs(1, 1);
  auto wet = test::MakeRainyCar("Wet");
  harness.StepSeconds(0.5f);
  ASSERT_EQ(RainObject::AllInstances().front(), dry.rain);
  EXPECT_FALSE(dry.rain->needsBlur());
  EXPECT_TRUE(wet.rain->needsBlur());
  EXPECT_TRUE(WindshieldBlurSwitch::Enabled);

  // A first car put away in the pool leaves the list, so the next one keeps the switch going.
  dry.root->SetActive(false);
  // Turned off by hand so that the check after the step proves the remaining car sets it again,
  // and does not merely find the old value.
  WindshieldBlurSwitch::Enabled = false;
  harness.Step();
  EXPECT_EQ(RainObject::AllInstances().front(), wet.rain);
  EXPECT_TRUE(WindshieldBlurSwitch::Enabled);

  // Disabling the last car empties the list and turns the switch off at once, without a frame. No
  // car is left to do it later, so the blur would otherwise stay on.
  wet.rain->SetEnabled(false);
  EXPECT_TRUE(RainObject::AllInstances().empty());
  EXPECT_FALSE(WindshieldBlurSwitch::Enabled);
  EXPECT_FALSE(wet.rain->needsBlur());
}

}  // namespace
