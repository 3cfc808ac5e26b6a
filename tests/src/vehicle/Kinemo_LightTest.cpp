/*
 * Exercises the lamps of a parked car through a VehicleLights component whose states the tests
 * write by hand. Some tests call TargetIntensity or FlareBrightness directly and check the bare
 * value; others step frames and follow it into the light, the emissive materials, the renderer and
 * the lens flare. Frame length matters there: short steps show the fade, while steps of 0.05 s
 * reach the target at once. The last test covers the indicator sound, which depends on the same
 * light states plus the registry's player car and camera.
 */
#include "vehicle/Kinemo_Light.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_IndicatorSound.h"

using engine::GameObject;
using engine::render::Material;
using engine::vehicle::VehicleLights;
using Type = Kinemo_Light::LightType;

namespace {

// Reports whatever view mode a test writes into mode. The target calls do nothing, so the view
// works without a car attached to it.
class ViewCamera : public engine::vehicle::VehicleCamera {
 public:
  int mode = 0;
  void SetTarget(engine::vehicle::VehicleController*) override {}
  void RemoveTarget() override {}
  int cameraMode() const override { return mode; }
};

class Kinemo_LightTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = test::ParkedCar();
    lights = car->gameObject()->AddComponent<VehicleLights>();
    // The states are set by hand; the component would overwrite brake and reverse each frame.
    lights->SetEnabled(false);
  }
  Kinemo_Light* Lamp(Type type) {
    GameObject* go = GameObject::Create("Lamp");
    go->transform()->SetParent(car->transform(), false);
    // The light starts dark, so a fade measured by a test begins at 0.
    go->AddComponent<engine::render::Light>()->intensity = 0;
    auto* lamp = go->AddComponent<Kinemo_Light>();
    lamp->lightType = type;
    return lamp;
  }

  engine::vehicle::VehicleController* car = nullptr;
  VehicleLights* lights = nullptr;
};

TEST_F(Kinemo_LightTest, EachLampTakesItsIntensityFromTheCarsLightStates) {
  // With lamp->intensity at 2, a result of 2 means fully lit. High beam and flash add up to 4, but
  // highNeedsLow blocks both while the low beam is off. A brake lamp doubles as a dim tail lamp at
  // 0.3 until the car brakes, and gives up that duty when a separate tail lamp was found. A type
  // outside the enum returns the third argument, the 0.7 passed in below.
  struct Case {
    const char* name;
    Type type;
    bool low, high, flash, highNeedsLow, brake, tailFound, reverse;
    float expected;
  } cases[] = {
      {"low beam on", Type::Headlight_LowBeam, true, false, false, false, false, false, false, 2},
      {"tail lamp follows the low beam", Type::Taillight, true, false, false, false, false, false, false, 2},
      {"low beam off", Type::Headlight_LowBeam, false, true, false, false, false, false, false, 0},
      {"high beam", Type::Headlight_HighBeam, false, true, false, false, false, false, false, 2},
      {"flash alone", Type::Headlight_HighBeam, false, false, true, false, false, false, false, 2},
      {"flash with high beam doubles", Type::Headlight_HighBeam, false, true, true, false, false, false, false, 4},
      {"high beam needs low beam", Type::Headlight_HighBeam, false, true, true, true, false, false, false, 0},
      {"high beam with low beam", Type::Headlight_HighBeam, true, true, false, true, false, false, false, 2},
      {"brake lamp as tail lamp", Type::Brakelight, true, false, false, false, false, false, false, 0.3f},
      {"brake lamp braking", Type::Brakelight, true, false, false, false, true, false, false, 2},
      {"brake lamp beside a tail lamp", Type::Brakelight, true, false, false, false, false, true, false, 0},
      {"reverse", Type::Reverselight, false, false, false, false, false, false, true, 2},
      {"unknown type keeps its value", static_cast<Type>(9), true, true, true, false, true, false, true, 0.7f},
  };
  for (const Case& c : cases) {
    Kinemo_Light* lamp = Lamp(c.type);
    lamp->intensity = 2;
    // The light states are shared by all lamps, so every flag in the table is written on each
    // pass; one left out would leak into the next case.
    lights->lowBeamHeadlights = c.low;
    lights->highBeamHeadlights = c.high;
    lights->highBeamWithLowBeamOnly = c.highNeedsLow;
    lights->brakeLights = c.brake;
    lights->tailLightFound = c.tailFound;
    lights->reverseLights = c.reverse;
    // No frame has been stepped, so this is the target itself and not a faded value.
    EXPECT_FLOAT_EQ(lamp->TargetIntensity(*lights, c.flash, 0.7f), c.expected) << c.name;
  }
}

TEST_F(Kinemo_LightTest, IndicatorsBlinkHalfASecondUnlessTheShaderSweepsTheWholeSecond) {
  // The lamp is a left one, so the left or the hazard flag lights it and the right flag does not.
  // The lit half excludes its end: 0.49 is lit and 0.5 is dark. With the shader animation 0.7 is
  // still lit, but the shader flag alone lights nothing.
  struct Case {
    bool left, right, all, shader;
    float timer;
    bool lit;
  } cases[] = {
      {true, false, false, false, 0.2f, true},   {true, false, false, false, 0.5f, false},
      {true, false, false, true, 0.7f, true},    {false, true, false, false, 0.2f, false},
      {false, false, true, false, 0.49f, true},  {false, false, false, true, 0.2f, false},
  };
  for (const Case& c : cases) {
    Kinemo_Light* lamp = Lamp(Type::IndicatorLeftLight);
    lamp->useShaderAnimation = c.shader;
    lights->indicatorsLeft = c.left;
    lights->indicatorsRight = c.right;
    lights->indicatorsAll = c.all;
    lights->indicatorTimer = c.timer;
    EXPECT_FLOAT_EQ(lamp->TargetIntensity(*lights, false, 0), c.lit ? 1.0f : 0.0f)
        << c.left << c.right << c.all << c.shader << " at " << c.timer;
  }
}

TEST_F(Kinemo_LightTest, LampsFadeWithTheFrameTimeAndABrokenOneGoesDark) {
  Kinemo_Light* lamp = Lamp(Type::Headlight_LowBeam);
  lights->lowBeamHeadlights = true;
  harness.Step(0.01f);  // start
  // Starting from 0, the first frame reaches 0.5 and the second 0.75.
  harness.Step(0.01f);
  // 0.01 s x 0.5 x 100 = half the way per frame.
  EXPECT_NEAR(lamp->LightSource()->intensity, 0.75f, 1e-5f);
  // 0.05 x 0.5 x 100 is 2.5, more than the whole way, so the fade must stop at the target instead
  // of overshooting.
  harness.Step(0.05f);
  EXPECT_FLOAT_EQ(lamp->LightSource()->intensity, 1) << "a long frame jumps to the target";
  // This impulse is just enough to break a fresh lamp. The low beam stays switched on, so the
  // darkness that follows comes from the damage alone.
  lamp->OnCollision(3.25f);
  ASSERT_TRUE(lamp->broken());
  harness.Step(0.05f);
  EXPECT_FLOAT_EQ(lamp->LightSource()->intensity, 0);
  lamp->OnRepair();
  harness.Step(0.05f);
  EXPECT_FLOAT_EQ(lamp->LightSource()->intensity, 1);
}

TEST_F(Kinemo_LightTest, ImpactsWearTheLampDownToItsBreakPoint) {
  // Each unit of impulse costs 20 of the initial 100. 3.25 takes 65 and leaves 35, which counts as
  // broken, while 3.2 leaves 36 and the lamp holds. Hits add up, so 2 and 1.25 break it as well,
  // and an impulse of 10 stops at 0 instead of going negative. In the last case the second hit
  // would have brought 35 down to 15.
  struct Case {
    std::vector<float> impulses;
    float strength;
    bool broken;
  } cases[] = {
      {{3.25f}, 35, true},
      {{3.2f}, 36, false},
      {{2, 1.25f}, 35, true},
      {{10}, 0, true},
      {{3.25f, 1}, 35, true},  // a broken lamp ignores further hits
  };
  for (const Case& c : cases) {
    Kinemo_Light* lamp = Lamp(Type::Brakelight);
    // Runs a frame first, so the lamp has started before it is hit.
    harness.Step();
    for (float impulse : c.impulses) lamp->OnCollision(impulse);
    EXPECT_NEAR(lamp->strength, c.strength, 1e-4f) << c.impulses.size();
    EXPECT_EQ(lamp->broken(), c.broken) << c.impulses.size();
    lamp->OnRepair();
    EXPECT_FALSE(lamp->broken());
    EXPECT_FLOAT_EQ(lamp->strength, 100);
  }
  Kinemo_Light* off = Lamp(Type::Brakelight);
  off->SetEnabled(false);
  // The same impulse takes an enabled lamp down to 0.
  off->OnCollision(10);
  EXPECT_FALSE(off->broken()) << "a disabled lamp takes no damage";
}

TEST_F(Kinemo_LightTest, EmissiveMaterialsAreCopiedOnceAndSwitchWithTheLight) {
  auto shared = std::make_shared<Material>("Lamp Glass");
  int emission = Material::PropertyToID("_EmissionColor");
  shared->SetColor(emission, engine::Color(1, 0.5f, 0, 1));
  Kinemo_Light* lamp = Lamp(Type::Headlight_LowBeam);
  auto* glass = lamp->gameObject()->AddComponent<engine::render::Renderer>();
  // Both renderers use the same shared material, so writing the lamp's colour straight into it
  // would change every other user too.
  glass->sharedMaterials = {shared};
  lamp->emissiveRenderer = glass;
  lamp->useMaterialEmission = true;
  auto* extra = GameObject::Create("Extra")->AddComponent<engine::render::Renderer>();
  extra->sharedMaterials = {nullptr, shared};
  // The index 1 picks the second slot of the extra renderer; slot 0 is null and has to be passed
  // over.
  lamp->additionalEmissiveRenderers.push_back({extra, 1, nullptr, engine::Color::white()});

  harness.Step(0.05f);
  auto copy = glass->sharedMaterials[0];
  ASSERT_NE(copy, shared);
  // Unlit means black with full alpha; the original colour returns when the beam is switched on.
  EXPECT_EQ(copy->GetColor(emission), engine::Color(0, 0, 0, 1)) << "unlit";
  EXPECT_EQ(shared->GetColor(emission), engine::Color(1, 0.5f, 0, 1)) << "the shared material is left alone";
  lights->lowBeamHeadlights = true;
  harness.Step(0.05f);
  // The same pointer after another frame shows that the copy is kept. Copying per frame would pile
  // up materials.
  EXPECT_EQ(glass->sharedMaterials[0], copy) << "copied once";
  EXPECT_EQ(copy->GetColor(emission), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(extra->sharedMaterials[1]->GetColor(emission), engine::Color(1, 0.5f, 0, 1));
  EXPECT_NE(extra->sharedMaterials[1], shared);

  Kinemo_Light* plain = Lamp(Type::Reverselight);
  auto* bulb = plain->gameObject()->AddComponent<engine::render::Renderer>();
  // Without useMaterialEmission the renderer itself is switched on and off with the light, and no
  // material colour is involved.
  plain->emissiveRenderer = bulb;
  harness.Step(0.05f);
  EXPECT_FALSE(bulb->enabled()) << "a plain lamp renderer hides while dark";
  lights->reverseLights = true;
  harness.Step(0.05f);
  EXPECT_TRUE(bulb->enabled());
}

TEST_F(Kinemo_LightTest, TheFlareFadesOffAxisAndWithDistance) {
  // Straight on, the full 1.5 is returned whatever the distance, so a distance of 0 causes no
  // division trouble. Off axis both values count, and from 100 degrees on the result stays at 0.
  struct Case {
    float angle, distance, brightness;
  } cases[] = {
      {0, 10, 1.5f}, {0, 0, 1.5f}, {30, 8, 0.35f}, {100, 8, 0}, {150, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Kinemo_Light::FlareBrightness(c.angle, c.distance, 1.5f), c.brightness, 1e-5f) << c.angle;

  GameObject* cam = GameObject::Create("Main Camera");
  // Nothing hands this camera to the lamp; the tag marks it as the main one. It stands 8 in front
  // of the lamp, on its axis.
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::render::Camera>();
  cam->transform()->SetPosition({0, 0, 8});
  Kinemo_Light* lamp = Lamp(Type::Headlight_LowBeam);
  auto* flare = lamp->gameObject()->AddComponent<engine::render::LensFlare>();
  lights->lowBeamHeadlights = true;
  harness.Step(0.05f);
  harness.Step(0.05f);
  EXPECT_FALSE(flare->attenuationByLightShape);
  EXPECT_FLOAT_EQ(flare->intensity, 1.5f) << "straight on, times the lit lamp";
  // Takes effect at once: flare and light are both back at 0 without another frame.
  lamp->Reload();
  EXPECT_EQ(lamp->finalFlareBrightness(), 0);
  EXPECT_EQ(lamp->LightSource()->intensity, 0);
}

TEST_F(Kinemo_LightTest, TheIndicatorClicksOnlyInThePlayersCarInTheFirstPersonView) {
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  auto* view = GameObject::Create("View")->AddComponent<ViewCamera>();
  registry->activePlayerCamera = view;
  auto* sound = car->gameObject()->AddComponent<Kinemo_IndicatorSound>();
  sound->source = car->gameObject()->AddComponent<engine::audio::AudioSource>();
  // Otherwise the source could start by itself and spoil the play count checked below.
  sound->source->playOnAwake = false;
  sound->onClip = std::make_shared<engine::audio::AudioClip>();
  sound->offClip = std::make_shared<engine::audio::AudioClip>();
  lights->indicatorsLeft = true;

  // Mode 1 is the view in which the clicks are heard. The last case keeps that mode but has no
  // player car, so both conditions are tested separately.
  struct Case {
    bool player;
    int mode;
    bool heard;
  } cases[] = {{true, 1, true}, {true, 0, false}, {true, 2, false}, {false, 1, false}};
  for (const Case& c : cases) {
    registry->activePlayerVehicle = c.player ? car : nullptr;
    view->mode = c.mode;
    // The timer is moved by hand from the lit half to the dark half, which makes one on-click and
    // one off-click per audible case.
    lights->indicatorTimer = 0.1f;
    harness.Step();
    lights->indicatorTimer = 0.6f;
    harness.Step();
    EXPECT_EQ(sound->source->enabled(), c.heard) << c.player << c.mode;
  }
  // Heard: on at 0.1, off at 0.6; the other views and cars added nothing.
  EXPECT_EQ(sound->source->playCount(), 2);
  EXPECT_EQ(sound->source->clip, sound->offClip);

  registry->activePlayerVehicle = car;
  view->mode = 1;
  // A frame with the indicator off ends the old blink. Returning to the audible view must not
  // click by itself, so the count goes from 2 to 3 and no further.
  lights->indicatorsLeft = false;
  harness.Step();
  lights->indicatorsLeft = true;
  lights->indicatorTimer = 0.1f;
  harness.Step();
  EXPECT_EQ(sound->source->clip, sound->onClip) << "a new blink starts with the on-click";
  EXPECT_EQ(sound->source->playCount(), 3);
}

}  // namespace
