/*
 * Builds exhaust outlets as children of a parked car, steps frames and reads back their particle
 * systems, lights and flares. The tests write the inputs by hand into the car, its engine, the
 * crackle sounds and the outlets, then call harness.Step() so that Kinemo_Exhausts turns them into
 * visible state. Outlets come first and the component second, so the hierarchy is complete before
 * its first frame. Where there are several outlets, the one created first is the master whose
 * particles the others receive.
 */
#include "vehicle/Kinemo_Exhausts.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::render::ParticleSystem;
using engine::vehicle::VehicleExhaust;

namespace {

class Kinemo_ExhaustsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = test::ParkedCar();
    motor = test::ParkedEngine(*car);
  }
  // An outlet with smoke and flame systems; `systems` of them go into allParticles.
  VehicleExhaust* Outlet(float x, int systems = 2) {
    // The parent is set with false, so the position that follows is local to the car: 0.3 up and 2
    // behind its origin, shifted sideways by x.
    GameObject* go = GameObject::Create("Exhaust");
    go->transform()->SetParent(car->transform(), false);
    go->transform()->SetLocalPosition({x, 0.3f, -2});
    auto* outlet = go->AddComponent<VehicleExhaust>();
    outlet->smoke = go->AddComponent<ParticleSystem>();
    // The flame and its light share a child object, which leaves the outlet's own object to the
    // smoke.
    GameObject* flame = GameObject::Create("Flame");
    flame->transform()->SetParent(go->transform(), false);
    outlet->flame = flame->AddComponent<ParticleSystem>();
    outlet->flameLight = flame->AddComponent<engine::render::Light>();
    // Smoke takes index 0 and flame index 1. With systems = 1 the flame still exists but is not
    // listed, which the copy test needs for its small outlet.
    if (systems > 0) outlet->allParticles.emplace_back(outlet->smoke);
    if (systems > 1) outlet->allParticles.emplace_back(outlet->flame);
    return outlet;
  }

  engine::vehicle::VehicleController* car = nullptr;
  engine::vehicle::VehicleEngine* motor = nullptr;
};

TEST_F(Kinemo_ExhaustsTest, IdleSmokeFollowsTheThrottleOnlyAtWalkingPace) {
  VehicleExhaust* master = Outlet(-0.4f);
  car->gameObject()->AddComponent<Kinemo_Exhausts>();
  // The order of the cases matters, because smoke that is switched off keeps its last values: -25
  // at half throttle still shows 20, 4 and 1 from full throttle. Speed counts by size, with 20
  // included, so -20 emits and 20.5 does not. Rate follows 20 x throttle but not below 5, so 0.5
  // gives 10 while 0.1 gives 5 and not 2.
  struct Case {
    bool running;
    float speed, throttle;
    bool emitting;
    float rate, size, startSpeed;
  } cases[] = {
      {true, 0, 0, true, 5, 1, 0.1f},          {true, 10, 0.5f, true, 10, 2, 0.5f},
      {true, -20, 1, true, 20, 4, 1},          {true, 20.5f, 1, false, 20, 4, 1},
      {true, -25, 0.5f, false, 20, 4, 1},      {false, 0, 0.5f, false, 20, 4, 1},
      {true, 5, 0.1f, true, 5, 1, 0.1f},
  };
  for (const Case& c : cases) {
    motor->engineRunning = c.running;
    car->speed = c.speed;
    car->throttleInput_V = c.throttle;
    harness.Step();
    ParticleSystem& smoke = *master->smoke;
    EXPECT_EQ(smoke.emissionEnabled(), c.emitting) << c.speed << " " << c.throttle;
    EXPECT_FLOAT_EQ(smoke.rateOverTime, c.rate) << c.speed << " " << c.throttle;
    EXPECT_FLOAT_EQ(smoke.startSize, c.size) << c.speed << " " << c.throttle;
    EXPECT_FLOAT_EQ(smoke.startSpeed, c.startSpeed) << c.speed << " " << c.throttle;
  }
}

TEST_F(Kinemo_ExhaustsTest, FlamesShowOnlyWhileACrackleFires) {
  VehicleExhaust* master = Outlet(0);
  GameObject* rig = GameObject::Create("Sound");
  master->mufflerCrackle = rig->AddComponent<engine::vehicle::ExhaustCrackleSound>();
  master->mufflerCrackleOpponent = rig->AddComponent<engine::vehicle::ExhaustCrackleSound>();
  auto* exhausts = car->gameObject()->AddComponent<Kinemo_Exhausts>();
  // The player's crackle counts only while its component is enabled; the opponent's crackle is
  // enough by itself. A stopped engine suppresses both, as the last case shows.
  struct Case {
    bool player, playerEnabled, opponent, running;
    bool popping;
  } cases[] = {
      {false, true, false, true, false}, {true, true, false, true, true},  {true, false, false, true, false},
      {false, true, true, true, true},   {true, true, true, false, false},
  };
  for (const Case& c : cases) {
    master->mufflerCrackle->IsPlayingFire = c.player;
    master->mufflerCrackle->SetEnabled(c.playerEnabled);
    master->mufflerCrackleOpponent->IsPlayingFire = c.opponent;
    motor->engineRunning = c.running;
    harness.Step();
    EXPECT_EQ(master->popping, c.popping) << c.player << c.playerEnabled << c.opponent << c.running;
    EXPECT_EQ(master->flame->emissionEnabled(), c.popping);
    EXPECT_EQ(master->flame->lightsEnabled, c.popping);
    EXPECT_EQ(master->flameLight->enabled(), c.popping);
  }
  motor->engineRunning = true;
  master->mufflerCrackle->IsPlayingFire = true;
  car->throttleInput_V = 0.3f;
  // The clock reads 0.1 and not 0 here, since the frame's own time is added after the reset. The
  // next frame has no throttle, so the clock runs on to 0.2.
  harness.Step(0.1f);
  EXPECT_NEAR(master->flameTime, 0.1f, 1e-5f) << "throttle resets the flame clock";
  car->throttleInput_V = 0;
  harness.Step(0.1f);
  EXPECT_NEAR(master->flameTime, 0.2f, 1e-5f);
  EXPECT_EQ(exhausts->Exhaust().size(), 1u);
}

TEST_F(Kinemo_ExhaustsTest, FlaresFadeOffAxisAndTakeTheFlameLight) {
  // On axis the brightness is 2 / distance in these cases: 0.5 at 4 m and 1 at 2 m. The angle
  // takes away 1.11 percent per degree: 45 degrees costs 49.95 percent, 90 leaves 0.1 percent, and
  // 120 would be negative and is held at 0.
  struct Case {
    float angle, distance, brightness;
  } cases[] = {{0, 4, 0.5f}, {0, 2, 1}, {45, 4, 0.5f * (100 - 49.95f) / 100}, {90, 4, 0.0005f}, {120, 4, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(Kinemo_Exhausts::FlareBrightness(c.angle, c.distance, 1), c.brightness, 1e-5f) << c.angle;

  VehicleExhaust* outlet = Outlet(0);
  // Turned to face backwards, so the camera placed behind the car later looks straight into the
  // outlet.
  outlet->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
  outlet->lensFlare = outlet->gameObject()->AddComponent<engine::render::LensFlare>();
  outlet->flameLight->intensity = 2;
  outlet->flameLight->color = engine::Color::red();
  car->gameObject()->AddComponent<Kinemo_Exhausts>();
  harness.Step();
  EXPECT_EQ(outlet->finalFlareBrightness, 0) << "no main camera";
  GameObject* camera = GameObject::Create("Camera");
  camera->transform()->SetPosition({0, 0.3f, -6});  // 4 m straight behind the outlet
  engine::vehicle::VehicleRegistry::GetOrCreate()->activeMainCamera = camera->transform();
  harness.Step();
  EXPECT_NEAR(outlet->finalFlareBrightness, 0.5f, 1e-5f) << "straight on still computes";
  // Brightness 0.5 times the flame light's intensity of 2 gives 1.
  EXPECT_NEAR(outlet->lensFlare->intensity, 1, 1e-5f);
  EXPECT_EQ(outlet->lensFlare->tint, engine::Color::red());
}

TEST_F(Kinemo_ExhaustsTest, TheOtherOutletsCopyTheMastersParticles) {
  VehicleExhaust* master = Outlet(-0.4f);
  VehicleExhaust* twin = Outlet(0.4f);
  VehicleExhaust* small = Outlet(0.8f, 1);
  car->gameObject()->AddComponent<Kinemo_Exhausts>();
  master->smoke->Emit(3);
  master->flame->Emit(2);
  // Seven particles of its own let the test tell replacing from adding: 2 remain afterwards, not
  // 9.
  twin->flame->Emit(7);
  harness.Step();
  EXPECT_EQ(twin->smoke->particleCount(), 3);
  EXPECT_EQ(twin->flame->particleCount(), 2) << "replaced by the master's";
  EXPECT_EQ(small->smoke->particleCount(), 3);
  EXPECT_EQ(small->flame->particleCount(), 0) << "a system the outlet does not list gets nothing";
  std::vector<engine::render::Particle> copied(3);
  twin->smoke->GetParticles(copied);
  // The twin sits 0.8 to the side of the master, so an equal position proves that no offset is
  // applied to the copies.
  EXPECT_EQ(copied[0].position, master->transform()->position()) << "the master's particles, where it emitted them";
}

}  // namespace
