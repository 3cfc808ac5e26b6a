/*
 * Runs the parts that react to rain: the cover probe, scenery and asphalt materials, sounds and
 * falling particles. Each test sets up a weather object, adds the component under test, steps the
 * harness and reads the values the component wrote. The probe's covered share reduces the rain for
 * sounds and particles, and the materials move towards the rain at fixed rates. Frame length is
 * set by hand where a check counts frames or depends on the size of one step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/RainAsphaltMaterial.h"
#include "weather/RainMaterial.h"
#include "weather/RainOcclusion.h"
#include "weather/RainParticles.h"
#include "weather/RainSounds.h"
#include "weather/WeatherCameraAttachment.h"

namespace {

using engine::Vector3;
using engine::render::Material;
using Weather::WeatherManager;

float RainAmountOf(const Material& material) { return material.GetFloat(Material::PropertyToID("_RainAmount")); }
bool Wet(const Material& material) { return material.IsKeywordEnabled("_RAIN_ENABLED"); }

class RainConsumersTest : public test::EngineTest {
 protected:
  // The rain is stored in the preferences before the weather is made, so the weather starts with
  // it and needs no later SetRain.
  WeatherManager* Weather(float rain) {
    engine::PlayerPrefs::SetFloat(WeatherManager::RainKey, rain);
    return test::MakeWeather(true);
  }
  // A slab 10 m up covering the box from `min` to `max` (x and z).
  void Roof(float minX, float maxX, float minZ, float maxZ) {
    auto* box = engine::GameObject::Create("Roof")->AddComponent<engine::BoxCollider>();
    box->transform()->SetPosition({(minX + maxX) / 2, 10, (minZ + maxZ) / 2});
    box->SetSize({maxX - minX, 1, maxZ - minZ});
    // The collider was placed and sized after it was added, so the transforms are synchronised
    // here for the probe's next casts to meet the roof where it now stands.
    engine::Physics::SyncTransforms();
  }
  // The fixture's own Weather method does not get in the way of this type name: lookup before ::
  // ignores functions and finds the namespace.
  Weather::RainOcclusion* Probe(int samples, const Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create("Probe");
    go->transform()->SetPosition(at);
    auto* probe = go->AddComponent<Weather::RainOcclusion>();
    probe->samplesCount = samples;
    return probe;
  }
};

// Occlusion is the number of covered rays over the number cast. A roof from -0.5 to 3 on both axes
// covers (1,0,0) and (0,0,1), so 2 / 4 = 0.5; starting it at x = 0.5 leaves just the first, 0.25.
// With one sample the ray starts at the centre itself, and a count of 0 is treated as 1.
TEST_F(RainConsumersTest, TheProbeReportsTheShareOfRaysThatHitCover) {
  // Four rays at (1,0,0), (0,0,1), (-1,0,0), (0,0,-1) around the centre.
  const struct {
    const char* cover;
    float roof[4];
    int samples;
    float occlusion;
  } table[] = {
      {"open sky", {0, 0, 0, 0}, 4, 0},
      {"a bridge over half the circle", {-0.5f, 3, -0.5f, 3}, 4, 0.5f},
      {"a bridge over one ray", {0.5f, 3, -3, 3}, 4, 0.25f},
      {"a roof over all", {-3, 3, -3, 3}, 4, 1},
      {"one ray from the centre, covered", {-0.5f, 3, -0.5f, 3}, 1, 1},
      {"one ray from the centre, open", {0.5f, 3, 0.5f, 3}, 1, 0},
      {"no samples cast one", {-0.5f, 3, -0.5f, 3}, 0, 1},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.cover);
    // The open sky row has equal bounds and so builds no roof.
    if (c.roof[1] > c.roof[0]) Roof(c.roof[0], c.roof[1], c.roof[2], c.roof[3]);
    auto* probe = Probe(c.samples);
    harness.Step();
    EXPECT_FLOAT_EQ(probe->Occlusion(), c.occlusion);
    EXPECT_FLOAT_EQ(probe->OneMinusOcclusion(), 1 - c.occlusion);
    engine::Object::DestroyImmediate(probe->gameObject());
    // A roof left standing would cover the rays of the next row. The open sky row has none to
    // find.
    if (auto* roof = engine::GameObject::Find("Roof")) engine::Object::DestroyImmediate(roof);
  }
}

TEST_F(RainConsumersTest, TheProbeCastsAroundItsOverridePositionAndAlongItsOwnUpWhenAsked) {
  Roof(97, 103, 97, 103);
  auto* probe = Probe(4);
  harness.Step();
  EXPECT_EQ(probe->Occlusion(), 0);
  // The probe object itself stays at the origin; just the centre of the casts moves under the roof
  // 100 m away.
  probe->isOverridePosition = true;
  probe->overridePosition = {100, 0, 100};
  harness.Step();
  EXPECT_EQ(probe->Occlusion(), 1);
  // Tipped over, its own up points along the ground, past the roof.
  probe->useLocalUp = true;
  probe->transform()->SetEulerAngles({0, 0, 90});
  harness.Step();
  EXPECT_EQ(probe->Occlusion(), 0);
}

TEST_F(RainConsumersTest, TheCameraAttachmentKeepsItsProbeAtTheCamera) {
  auto* camera = test::MakeCamera({5, 1, 5});
  auto* probe = Probe(4);
  auto* attachment = engine::GameObject::Create("Weather Camera")->AddComponent<Weather::WeatherCameraAttachment>();
  attachment->rainOcclusion = probe;
  harness.Step();
  EXPECT_EQ(attachment->cameraTransform(), camera->transform());
  EXPECT_TRUE(probe->isOverridePosition);
  EXPECT_EQ(probe->overridePosition, Vector3(5, 1, 5));
  Roof(97, 103, 97, 103);
  camera->transform()->SetPosition({100, 1, 100});
  // Two frames make the result independent of whether the probe or the attachment updates first: a
  // position written late in the first frame is used in the second.
  harness.StepFrames(2);
  EXPECT_EQ(probe->Occlusion(), 1) << "driven under the roof";
}

// The first frame takes over the full rain at once, and later changes run at 0.4 a second. With
// frames of 0.1 s that is 0.04 a frame: 12 frames leave 0.52, 24 leave 0.04 and the 25th reaches
// 0.
TEST_F(RainConsumersTest, WetMaterialsFollowTheRainAtTheirRateWithTheKeywordAboveOneHundredth) {
  WeatherManager* weather = Weather(1);
  auto material = std::make_shared<Material>("Scenery");
  auto* wet = engine::GameObject::Create("Scenery")->AddComponent<Weather::RainMaterial>();
  // The null entry stands for an empty slot in the list, which the component has to skip.
  wet->rainMaterials = {material, nullptr};
  harness.Step();
  EXPECT_FLOAT_EQ(RainAmountOf(*material), 1);
  EXPECT_TRUE(Wet(*material));
  weather->SetRain(0);
  harness.SetDelta(0.1f);
  harness.StepFrames(12);
  EXPECT_NEAR(RainAmountOf(*material), 0.52f, 1e-4f) << "0.4 a second";
  harness.StepFrames(12);
  EXPECT_NEAR(RainAmountOf(*material), 0.04f, 1e-4f);
  EXPECT_TRUE(Wet(*material));
  harness.StepFrames(1);
  EXPECT_FALSE(Wet(*material)) << "0.00 is dry";
  EXPECT_NEAR(RainAmountOf(*material), 0, 1e-6f) << "dry 2.5 s after the rain stopped";

  const struct {
    float amount;
    bool keyword;
  } threshold[] = {{0.01f, false}, {0.0101f, true}, {0.5f, true}, {0, false}};
  // The comparison is strict: exactly 0.01 is still dry and 0.0101 is wet. The rows also switch
  // the keyword back off on the same material.
  for (const auto& c : threshold) {
    Weather::RainMaterial::ApplyRain({material}, c.amount);
    EXPECT_EQ(Wet(*material), c.keyword) << c.amount;
  }
}

// Puddles fill at 0.03 and drain at 0.01 a second, apart from the surface wetness, which follows
// its own faster rate. Filling stands at 0.9825 after 32.75 s and is capped at 1 by 33.75 s.
// Draining leaves 0.01 after 99 s and stops at 0 by 100.5 s.
TEST_F(RainConsumersTest, PuddlesFillInAboutThirtyThreeSecondsAndDrainInAHundred) {
  WeatherManager* weather = Weather(1);
  auto road = std::make_shared<Material>("Asphalt");
  auto* asphalt = engine::GameObject::Create("Road")->AddComponent<Weather::RainAsphaltMaterial>();
  asphalt->rainMaterials = {road};
  const int inverse = Material::PropertyToID("_InversePuddleAmount");
  const int edge = Material::PropertyToID("_PuddleEdgeSmoothness");
  // The frame length is part of the next check: one frame adds 0.03 * 0.25 = 0.0075 of puddle, the
  // number inside the expected formula.
  harness.SetDelta(0.25f);
  harness.Step();
  EXPECT_FLOAT_EQ(road->GetFloat(inverse), 0.95f - 0.825f * (1 - (1 - 0.0075f) * (1 - 0.0075f)));
  harness.StepSeconds(32.5f);
  EXPECT_LT(asphalt->currentMaterialsPuddleAmount(), 1);
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(asphalt->currentMaterialsPuddleAmount(), 1);
  EXPECT_FLOAT_EQ(road->GetFloat(inverse), 0.125f);
  EXPECT_FLOAT_EQ(road->GetFloat(edge), 0.35f);

  weather->SetRain(0);
  harness.StepSeconds(2.5f);
  EXPECT_NEAR(RainAmountOf(*road), 0, 1e-6f) << "the surface dries in 2.5 s";
  EXPECT_NEAR(asphalt->currentMaterialsPuddleAmount(), 0.975f, 1e-4f) << "the puddles hardly";
  harness.StepSeconds(96.5f);
  EXPECT_GT(asphalt->currentMaterialsPuddleAmount(), 0);
  harness.StepSeconds(1.5f);
  EXPECT_EQ(asphalt->currentMaterialsPuddleAmount(), 0);
  EXPECT_FLOAT_EQ(road->GetFloat(inverse), 0.95f);
  EXPECT_FLOAT_EQ(road->GetFloat(edge), 0.25f);
}

TEST_F(RainConsumersTest, ThePuddleShaderValuesCurveFromDryToFlooded) {
  const struct {
    float puddles, inverse, edge;
  } table[] = {{0, 0.95f, 0.25f}, {0.5f, 0.95f - 0.825f * 0.75f, 0.3f}, {1, 0.125f, 0.35f}, {1.5f, 0.95f - 0.825f * 0.75f, 0.35f},
               {-1, 0.95f, 0.25f}};
  for (const auto& c : table) {
    EXPECT_FLOAT_EQ(Weather::RainAsphaltMaterial::InversePuddleAmount(c.puddles), c.inverse) << c.puddles;
    EXPECT_FLOAT_EQ(Weather::RainAsphaltMaterial::PuddleEdgeSmoothness(c.puddles), c.edge) << c.puddles;
  }
}

TEST_F(RainConsumersTest, DestroyedRainComponentsLeaveTheirSharedMaterialsDry) {
  Weather(1);
  auto scenery = std::make_shared<Material>("Scenery");
  auto road = std::make_shared<Material>("Asphalt");
  engine::GameObject* go = engine::GameObject::Create("Wet");
  go->AddComponent<Weather::RainMaterial>()->rainMaterials = {scenery};
  go->AddComponent<Weather::RainAsphaltMaterial>()->rainMaterials = {road};
  harness.StepSeconds(5);
  ASSERT_TRUE(Wet(*scenery));
  ASSERT_TRUE(Wet(*road));
  engine::Object::Destroy(go);
  // Destroy takes effect during a step, not at the call, so the clean-up of the materials can be
  // checked after this frame at the earliest.
  harness.Step();
  // These materials outlive the component because others may share them. Without the reset,
  // wetness from one scene would stay on them after the object is gone.
  for (const auto& material : {scenery, road}) {
    EXPECT_EQ(RainAmountOf(*material), 0) << material->name;
    EXPECT_FALSE(Wet(*material)) << material->name;
  }
  EXPECT_FLOAT_EQ(road->GetFloat(Material::PropertyToID("_InversePuddleAmount")), 0.95f);
}

// The stored rain is 1, but the weather is made for a scene that allows none. Two seconds are
// ample for a leak to show, since scenery takes over the rain on its first frame and sounds and
// puddles rise from the start.
TEST_F(RainConsumersTest, WhereTheSceneAllowsNoRainEveryConsumerSeesNone) {
  engine::PlayerPrefs::SetFloat(WeatherManager::RainKey, 1);
  test::MakeWeather(false);
  auto material = std::make_shared<Material>("Scenery");
  engine::GameObject* go = engine::GameObject::Create("Wet");
  go->AddComponent<Weather::RainMaterial>()->rainMaterials = {material};
  auto* puddles = go->AddComponent<Weather::RainAsphaltMaterial>();
  auto* sounds = go->AddComponent<Weather::RainSounds>();
  sounds->rainOcclusion = Probe(4);
  auto* particles = go->AddComponent<engine::render::ParticleSystem>();
  auto* rain = go->AddComponent<Weather::RainParticles>();
  rain->rainParticles = particles;
  harness.StepSeconds(2);
  EXPECT_EQ(RainAmountOf(*material), 0);
  EXPECT_EQ(puddles->currentMaterialsPuddleAmount(), 0);
  EXPECT_EQ(sounds->currentRain(), 0);
  EXPECT_EQ(particles->rateOverTime, 0);
}

// Two of the probe's four rays are covered, so full rain has a target of 1 * (1 - 0.5) = 0.5,
// reached at 0.5 a second.
TEST_F(RainConsumersTest, RainSoundsFadeToTheUncoveredShareAtTheirRate) {
  Weather(1);
  Roof(-0.5f, 3, -0.5f, 3);
  engine::GameObject* go = engine::GameObject::Create("Rain Sounds");
  auto* sounds = go->AddComponent<Weather::RainSounds>();
  sounds->rainOcclusion = Probe(4);
  sounds->lowAudioSource = go->AddComponent<engine::audio::AudioSource>();
  // The two curves run in opposite directions, quiet rain favouring the low source and heavy rain
  // the high one. They cross at 0.5, where both volumes are 0.5.
  sounds->lowAudioVolume = engine::AnimationCurve::Linear(0, 1, 1, 0);
  sounds->highAudioSource = engine::GameObject::Create("High")->AddComponent<engine::audio::AudioSource>();
  sounds->highAudioVolume = engine::AnimationCurve::Linear(0, 0, 1, 1);
  harness.SetDelta(0.1f);
  harness.StepFrames(5);
  // After five frames of 0.1 s the value should be near 0.25; the tolerance leaves room for one
  // frame of 0.05 either way.
  EXPECT_NEAR(sounds->currentRain(), 0.25f, 0.051f) << "0.5 a second";
  harness.StepSeconds(2);
  EXPECT_FLOAT_EQ(sounds->currentRain(), 0.5f) << "half the circle covered, half the rain";
  EXPECT_FLOAT_EQ(sounds->lowAudioSource->volume, 0.5f);
  EXPECT_FLOAT_EQ(sounds->highAudioSource->volume, 0.5f);
}

// Reaching 0.8 takes 1.6 s, so 3 s also cover many frames in which a repeated error would raise
// the count above 1.
TEST_F(RainConsumersTest, RainSoundsWithoutAProbeSayItOnceAndPlayUncovered) {
  Weather(0.8f);
  auto* sounds = engine::GameObject::Create("Rain Sounds")->AddComponent<Weather::RainSounds>();
  harness.StepSeconds(3);
  EXPECT_FLOAT_EQ(sounds->currentRain(), 0.8f);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

TEST_F(RainConsumersTest, FallingRainFollowsTheCameraWithAFixedSlantAndEmitsByTheCurvedCoveredRain) {
  engine::PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.8f);
  // The curve halves the rain, so 0.8 becomes 0.4 and the particle rate 0.4 * 1000 = 400.
  test::MakeWeather(true, engine::AnimationCurve::Linear(0, 0, 1, 0.5f));
  auto* camera = test::MakeCamera({3, 2, 40});
  engine::GameObject* go = engine::GameObject::Create("Rain");
  auto* particles = go->AddComponent<engine::render::ParticleSystem>();
  auto* rain = go->AddComponent<Weather::RainParticles>();
  rain->rainParticles = particles;
  harness.Step();
  EXPECT_EQ(go->transform()->position(), Vector3(3, 2, 40));
  EXPECT_NEAR(particles->rateOverTime, 0.4f * 1000, 1e-2f);
  // The direction is remembered before the camera turns, because the rain must copy the camera's
  // position but not its rotation.
  const Vector3 slant = go->transform()->forward();
  camera->transform()->SetEulerAngles({10, 120, 0});
  camera->transform()->SetPosition({-7, 2, 90});
  harness.Step();
  EXPECT_EQ(go->transform()->forward(), slant);
  EXPECT_EQ(go->transform()->position(), Vector3(-7, 2, 90));
  EXPECT_LT(slant.y, -0.9f) << "falling, a little slanted";
  // Half covered: the emission of half the rain.
  Roof(-7.5f, -4, 89.5f, 93);
  auto* probe = Probe(4, {-7, 2, 90});
  // The probe is attached with the rain already running. Its two covered rays out of four halve
  // the rain to 0.4, and with it the particle rate to 200.
  rain->rainOcclusion = probe;
  harness.StepFrames(2);
  EXPECT_NEAR(rain->lastRainAmount(), 0.4f, 1e-6f);
  EXPECT_NEAR(particles->rateOverTime, 0.2f * 1000, 1e-2f);
}

}  // namespace
