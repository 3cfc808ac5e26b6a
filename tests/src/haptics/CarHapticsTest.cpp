/*
 * Drives the player car's haptic components from scripted scene state and checks what reaches a
 * recording provider. A test typically adds a component to a rig object, writes revs, throttle,
 * brakes or a volume weight, or raises an event, then steps the harness so the component can
 * react. The provider keeps loop requests, one-shot plays and stops for the whole test, so counts
 * add up unless the test clears them. Numbers depend on elapsed time, so changing one step's
 * length shifts the holds, minimum intervals and fades checked after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleStability.h"
#include "haptics/AbsHaptics.h"
#include "haptics/CollisionHaptics.h"
#include "haptics/EngineHaptics.h"
#include "haptics/ExhaustHaptics.h"
#include "haptics/Haptics.h"
#include "haptics/HeartbeatHaptics.h"
#include "race/LN_GamePlayHandler.h"
#include "src/haptics/RecordingProvider.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_Exhausts.h"

namespace {

using namespace Corvane::CarHaptics;
using Corvane::HapticLoop;
using Corvane::Haptics;
using engine::GameObject;
using engine::vehicle::VehicleController;
using engine::vehicle::VehicleEngine;

/// A player car whose state the test scripts: its controller does not step, so the readouts
/// stay as set.
class CarHapticsTest : public test::EngineTest {
 protected:
  // The recorder goes in before a test adds any component, so the first request already lands in
  // it. The car is registered as the player vehicle although its controller is disabled.
  void SetUp() override {
    EngineTest::SetUp();
    Haptics::SetProvider(provider);
    auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
    GameObject* root = GameObject::Create("Player Car");
    car = root->AddComponent<VehicleController>();
    motor = root->AddComponent<VehicleEngine>();
    // SetX assumes exactly this 6000 rpm span above 1000; change these limits and its constants
    // must follow.
    motor->minEngineRPM = 1000;
    motor->maxEngineRPM = 7000;
    car->SetEnabled(false);
    registry->RegisterPlayerVehicle(car);
    rig = GameObject::Create("Car Haptics");
  }
  // Puts the revs at a fraction x of the range: 0.9 writes 6400 rpm.
  void SetX(float x) { car->engineRPM = 1000 + 6000 * x; }
  // Falls back to a default loop when nothing was recorded, because back() on an empty vector is
  // undefined.
  HapticLoop LastLoop() const { return provider->loops.empty() ? HapticLoop() : provider->loops.back(); }

  std::shared_ptr<test::RecordingProvider> provider = std::make_shared<test::RecordingProvider>();
  VehicleController* car = nullptr;
  VehicleEngine* motor = nullptr;
  GameObject* rig = nullptr;
};

// The rate gets a wider tolerance because it runs up to about 28, while level and sharpness stay
// within 0..1.
void ExpectLoop(const HapticLoop& loop, float level, float sharpness, float hz) {
  EXPECT_NEAR(loop.level, level, 1e-4f);
  EXPECT_NEAR(loop.sharpness, sharpness, 1e-4f);
  EXPECT_NEAR(loop.pulseHz, hz, 1e-3f);
}

// With x the rev fraction and t the throttle, the rows fit level = 0.3x + t(0.25 + 0.3x) + 0.1(1 -
// x), sharpness = 0.15 + 0.45x and rate = 8 + 20x. For x = 0.5 and t = 1 the level is 0.15 + 0.4 +
// 0.05 = 0.6.
TEST_F(CarHapticsTest, TheEngineLoopFollowsRevolutionsAndTheSmoothedThrottle) {
  auto* engineHaptics = rig->AddComponent<EngineHaptics>();
  // The last row reaches 0.99 of the range with the throttle at only 0.2, which keeps the rev
  // limiter feel from replacing the formula.
  const struct {
    float x, throttle;
    float level, sharpness, hz;
  } table[] = {
      {0, 0, 0.1f, 0.15f, 8},
      {0.5f, 1, 0.6f, 0.375f, 18},
      {0.9f, 1, 0.8f, 0.555f, 26},
      {0.99f, 0.2f, 0.3f * 0.99f + 0.2f * (0.25f + 0.3f * 0.99f) + 0.1f * 0.01f, 0.15f + 0.45f * 0.99f, 8 + 20 * 0.99f},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.x);
    SetX(row.x);
    car->throttleInput_V = row.throttle;
    // The throttle is smoothed, so three seconds let it settle to within 1e-4 of the input.
    harness.StepSeconds(3);
    EXPECT_NEAR(engineHaptics->Throttle(), row.throttle, 1e-4f);
    ExpectLoop(LastLoop(), row.level, row.sharpness, row.hz);
  }
  // The same inputs gave 0.6 in the table above, so the cap is what decides here.
  engineHaptics->maxLevel = 0.5f;
  SetX(0.5f);
  car->throttleInput_V = 1;
  harness.StepSeconds(1);
  EXPECT_NEAR(LastLoop().level, 0.5f, 1e-5f) << "capped at maxLevel";
}

// One frame of smoothing from 0 towards 1 gives 0.188, which fits 1 - exp(-12.5 / 60), a time
// constant of 0.08 s.
TEST_F(CarHapticsTest, OneFrameAfterTheThrottleOpens) {
  auto* engineHaptics = rig->AddComponent<EngineHaptics>();
  harness.Step(1.0f / 60);
  car->throttleInput_V = 1;
  harness.Step(1.0f / 60);
  EXPECT_NEAR(engineHaptics->Throttle(), 0.188f, 0.001f);
}

// Near the top of the range with the throttle open, a fixed loop of 0.9, 0.8 and 12 Hz replaces
// the rev formula and outlasts its trigger for a short time.
TEST_F(CarHapticsTest, TheRevLimiterFeelIsHeldPastItsLastTrigger) {
  auto* engineHaptics = rig->AddComponent<EngineHaptics>();
  SetX(0.9f);
  car->throttleInput_V = 0.5f;
  harness.StepSeconds(3);
  SetX(0.99f);
  harness.Step(0.02f);
  ExpectLoop(LastLoop(), 0.9f, 0.8f, 12);
  // The revs fall back, yet the feel is still held 0.1 s later. Another 0.03 s ends the hold and
  // the formula returns: 8 + 20 * 0.9 = 26 Hz.
  SetX(0.9f);
  harness.Step(0.1f);
  ExpectLoop(LastLoop(), 0.9f, 0.8f, 12);
  harness.Step(0.03f);
  EXPECT_NEAR(LastLoop().pulseHz, 26, 1e-3f) << "0.13 s after the last trigger";

  // A fuel cut triggers the same feel by itself, with the revs still at 0.9.
  motor->fuelCut = true;
  harness.Step(0.02f);
  ExpectLoop(LastLoop(), 0.9f, 0.8f, 12);
  motor->fuelCut = false;
  car->throttleInput_V = 0.2f;
  harness.StepSeconds(3);
  // At 0.99 the formula gives 27.8 Hz, so a rate above 27 proves that the 12 Hz limiter loop did
  // not take over.
  SetX(0.99f);
  harness.Step(0.02f);
  EXPECT_GT(LastLoop().pulseHz, 27) << "a lifted throttle does not trigger the limiter";
  EXPECT_LT(engineHaptics->Throttle(), 0.3f);
}

TEST_F(CarHapticsTest, TheEngineLoopStopsWhenPausedDeadOrNotRunning) {
  auto* engineHaptics = rig->AddComponent<EngineHaptics>();
  harness.StepFrames(2);
  ASSERT_TRUE(Haptics::LoopActive()) << "the runner made by the first request applies it from the next frame";
  LN_GamePlayHandler::OnPaused.Raise();
  harness.Step();
  EXPECT_EQ(provider->stops, 1) << "an explicit stop at once";
  LN_GamePlayHandler::OnResumed.Raise();
  harness.Step();
  EXPECT_TRUE(Haptics::LoopActive());
  // The game was resumed above, so the next pause meets a running loop with the option switched
  // off.
  engineHaptics->stopWhenPaused = false;
  LN_GamePlayHandler::OnPaused.Raise();
  harness.Step();
  EXPECT_TRUE(Haptics::LoopActive()) << "kept while paused";
  // Death stops the loop even though pausing no longer does. No resume is raised after the last
  // pause, so the spawn restarts the loop while the game still counts as paused.
  LN_GamePlayHandler::OnPlayerDied.Raise(nullptr, std::array<int, 4>{});
  harness.Step();
  EXPECT_FALSE(Haptics::LoopActive());
  LN_GamePlayHandler::OnPlayerSpawned.Raise(nullptr);
  harness.Step();
  EXPECT_TRUE(Haptics::LoopActive());
  // Cranking has its own fixed loop, used while the engine is starting but not yet running.
  motor->engineRunning = false;
  motor->engineStarting = true;
  harness.Step();
  ExpectLoop(LastLoop(), 0.4f, 0.2f, 5);
  motor->engineStarting = false;
  harness.Step();
  EXPECT_FALSE(Haptics::LoopActive());
}

// Both components ask for the one loop. The brake loop wins while engaged, is held briefly after
// the flag drops, and then gives way to the engine loop.
TEST_F(CarHapticsTest, AntiLockBrakesOverrideTheEngineLoopAndHandItBack) {
  rig->AddComponent<EngineHaptics>();
  auto* abs = rig->AddComponent<AbsHaptics>();
  auto* stability = car->gameObject()->AddComponent<engine::vehicle::VehicleStability>();
  stability->SetEnabled(false);
  car->brakeInput_V = 1;
  car->speed = 60;
  harness.Step(0.02f);
  stability->ABSEngaged = true;
  harness.Step(0.02f);
  ExpectLoop(LastLoop(), 0.9f, 0.85f, 14);
  stability->ABSEngaged = false;
  // These two steps reach 0.09 s after release, still inside the hold; the next 0.04 s makes 0.13
  // s and ends it.
  harness.Step(0.05f);
  harness.Step(0.04f);
  EXPECT_TRUE(abs->Engaged());
  ExpectLoop(LastLoop(), 0.9f, 0.85f, 14);
  const int stops = provider->stops;
  harness.Step(0.04f);
  EXPECT_FALSE(abs->Engaged());
  EXPECT_EQ(provider->stops, stops + 1) << "the brake loop's stop wins that frame";
  // The engine loop comes back one frame after the stop, with the values the formula gives for x =
  // 0 and a closed throttle.
  harness.Step(0.02f);
  ExpectLoop(LastLoop(), 0.1f, 0.15f, 8);

  stability->ABSEngaged = true;
  car->speed = 5;
  harness.Step(0.02f);
  EXPECT_FALSE(abs->Engaged()) << "below 8 km/h";
}

TEST_F(CarHapticsTest, CollisionsThudByImpulse) {
  rig->AddComponent<CollisionHaptics>();
  // The lightest hit makes no thud, the middle one plays at 0.65 and the hardest reaches full
  // strength.
  const struct {
    float impulse;
    int plays;
    float strength;
  } table[] = {{800, 0, 0}, {10400, 1, 0.65f}, {25000, 1, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.impulse);
    provider->plays.clear();
    // Waits out the minimum interval between thuds, so only the impulse decides whether a row
    // plays.
    harness.StepSeconds(0.6f);
    engine::Collision hit;
    hit.impulse = {0, 0, row.impulse};
    engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(car, hit);
    ASSERT_EQ(static_cast<int>(provider->plays.size()), row.plays);
    if (row.plays) {
      EXPECT_EQ(provider->plays[0].pattern, "Thud");
      EXPECT_NEAR(provider->plays[0].strength, row.strength, 1e-5f);
    }
  }
  harness.StepSeconds(0.4f);
  engine::Collision hit;
  hit.impulse = {20000, 0, 0};
  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(car, hit);
  EXPECT_EQ(provider->plays.size(), 1u) << "0.4 s after the last thud";
  // This makes 0.6 s since the last thud, enough for the table rows to play again, so only the
  // car's identity can block the next hit.
  harness.Step(0.2f);
  auto* other = GameObject::Create("Traffic")->AddComponent<VehicleController>();
  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(other, hit);
  EXPECT_EQ(provider->plays.size(), 1u) << "not the player car";
}

// Walks the muffler lookup through its failing cases, then checks that a crackle plays when the
// sound starts and not for as long as it lasts.
TEST_F(CarHapticsTest, ExhaustPopsCrackleOnARisingEdge) {
  EXPECT_EQ(ExhaustHaptics::FindMuffler(car), nullptr) << "no exhausts component";
  car->gameObject()->AddComponent<Kinemo_Exhausts>();
  EXPECT_EQ(ExhaustHaptics::FindMuffler(car), nullptr) << "no outlets";
  auto* exhaust = GameObject::Create("Exhaust");
  exhaust->transform()->SetParent(car->transform());
  auto* outlet = exhaust->AddComponent<engine::vehicle::VehicleExhaust>();
  auto* muffler = exhaust->AddComponent<engine::vehicle::ExhaustCrackleSound>();
  outlet->mufflerCrackle = muffler;
  auto* haptics = rig->AddComponent<ExhaustHaptics>();
  EXPECT_EQ(ExhaustHaptics::FindMuffler(car), muffler);
  EXPECT_EQ(ExhaustHaptics::FindMuffler(nullptr), nullptr);
  auto play = [muffler](bool fire) { muffler->IsPlaying = true; muffler->IsPlayingFire = fire; };
  auto stop = [muffler] { muffler->IsPlaying = muffler->IsPlayingFire = false; };

  play(false);
  harness.StepSeconds(1);
  EXPECT_EQ(provider->plays.size(), 1u) << "one crackle that keeps sounding plays once";
  EXPECT_EQ(provider->plays[0].pattern, "Crackle");
  // Four fresh starts 0.2 s apart add two plays: the minimum interval swallows the second and the
  // fourth.
  for (int i = 0; i < 4; ++i) {
    stop();
    harness.Step(0.1f);
    play(false);
    harness.Step(0.1f);
  }
  EXPECT_EQ(provider->plays.size(), 3u) << "crackles 0.2 s apart: every other one";

  haptics->onlyWithFlame = true;
  stop();
  harness.Step(0.5f);
  play(false);
  harness.Step(0.1f);
  EXPECT_EQ(provider->plays.size(), 3u);
  // The sound never stopped in between, so in this mode it is the flame flag's rise that counts as
  // the edge.
  play(true);
  harness.Step(0.1f);
  EXPECT_EQ(provider->plays.size(), 4u);
}

// The volume's weight is read as the strength of a hit. The level jumps to it and then falls in a
// straight line, a full hit taking 12 s, and sets both the strength and the pace of the beats.
TEST_F(CarHapticsTest, AHardHoodHitBeatsAndFades) {
  auto* volume = GameObject::Create("Collision Volume")->AddComponent<engine::render::Volume>();
  auto* heart = rig->AddComponent<HeartbeatHaptics>();
  heart->volume = volume;
  volume->weight = 1;
  harness.Step(0.1f);
  volume->weight = 0;
  harness.StepSeconds(3.4f);
  // Strength is capped at 1 while the level is 0.7 or more. After 3.5 s the level is 1 - 3.5 / 12
  // = 0.708, so no beat so far is weaker.
  for (const auto& beat : provider->plays) {
    EXPECT_EQ(beat.pattern, "Heartbeat");
    EXPECT_NEAR(beat.strength, 1, 1e-5f);
  }
  ASSERT_GE(provider->plays.size(), 2u);
  EXPECT_NEAR(provider->plays[1].time - provider->plays[0].time, 60.0f / 130, 0.02f);
  // At 11.3 s the level is 1 - 11.3 / 12 = 0.058. The next 0.2 s would bring it to 0.042, under
  // the cut-off, so it reads exactly 0 and the beats end.
  harness.StepSeconds(7.8f);
  EXPECT_GT(heart->Level(), 0.05f) << "11.3 s into the 12 s fade";
  harness.StepSeconds(0.2f);
  EXPECT_EQ(heart->Level(), 0) << "off below 0.05, after 11.4 s";
  const auto beats = provider->plays.size();
  harness.StepSeconds(2);
  EXPECT_EQ(provider->plays.size(), beats);

  provider->plays.clear();
  volume->weight = 0.3f;
  // Millisecond steps keep the fade between the two hits well inside the tolerance of the level
  // check.
  harness.Step(0.001f);
  volume->weight = 0.1f;
  harness.Step(0.001f);
  EXPECT_NEAR(heart->Level(), 0.3f, 0.001f) << "a weaker hit changes nothing";
  harness.StepSeconds(0.7f);
  ASSERT_GE(provider->plays.size(), 2u);
  // A level of 0.3 gives 0.35 + 0.65 * 0.43 = 0.63. The gap of 0.667 s is 90 beats a minute,
  // against 130 after a full hit.
  EXPECT_NEAR(provider->plays[0].strength, 0.35f + 0.65f * (0.3f / 0.7f), 0.01f);
  EXPECT_NEAR(provider->plays[1].time - provider->plays[0].time, 0.667f, 0.02f);
}

}  // namespace

namespace {

// The camera and its volume are in place before the heartbeat component is added, and the volume
// is read back with no frame stepped in between.
TEST_F(CarHapticsTest, TheHeartbeatWatchesTheCarCamerasHitVolumeUnlessGivenOne) {
  auto* hit = GameObject::Create("Hit Effect")->AddComponent<engine::render::Volume>();
  auto* own = GameObject::Create("Own")->AddComponent<engine::render::Volume>();
  GameObject* cameraObject = GameObject::Create("Vehicle Camera");
  cameraObject->AddComponent<Kinemo_Camera>()->collisionPostVolume = hit;
  EXPECT_EQ(cameraObject->AddComponent<HeartbeatHaptics>()->volume.get(), hit);

  // A volume assigned while the prefab is being built must survive instantiation, although a
  // camera with another volume sits on the same object.
  engine::Prefab preset{"Preset", [&](GameObject& root) {
    root.AddComponent<Kinemo_Camera>()->collisionPostVolume = hit;
    root.AddComponent<HeartbeatHaptics>()->volume = own;
  }};
  EXPECT_EQ(engine::Instantiate(preset)->GetComponent<HeartbeatHaptics>()->volume.get(), own);
}

}  // namespace
