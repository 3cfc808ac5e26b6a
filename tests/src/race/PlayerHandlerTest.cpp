/*
 * Tests one player's run: earnings, score, damage, game modes, and putting the car back on the
 * road. Start builds a race and steps one frame so that the car exists; Hold then drives it and
 * Hit hands it a made-up contact. Two start-up times shape many tests: contacts count only after 3
 * s and distance only after 5 s, so tests step past them first. Score is checked through its
 * rates, 360 per kilometre and 20 per high-speed second, each times the global multiplier. Jumps
 * of the car, whether by teleport or by a shift of the origin, must earn nothing.
 */
#include "race/LN_PlayerHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "progression/DailyTaskManager.h"
#include "race/LN_Bomb.h"
#include "race/LN_FixFloatingOrigin.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficPooling.h"

using engine::PlayerPrefs;
using engine::Vector3;
using racetest::Mode;

namespace {

class PlayerHandlerTest : public test::EngineTest {
 protected:
  // The car starts at z = 1000, so there is road behind it. The step is needed because the
  // controller creates the player in its first frame.
  LN_PlayerHandler* Start(Mode mode = Mode::OneWay) {
    race = racetest::MakeRace(mode, {0, 0, 1000});
    harness.Step();
    run = race->player.get();
    return run;
  }
  // The throttle stays as set until the next call, since the override replaces the player's own
  // input. Start must have run first.
  void Hold(float throttle) {
    engine::vehicle::DriverInputs in;
    in.throttleInput = throttle;
    auto* input = run->CarController()->InputComponent();
    input->overridePlayerInputs = true;
    input->OverrideInputs(in);
  }
  /// A contact with an object on the given layer, of this impulse (N·s).
  void Hit(float impulse, int layer = 9) {
    // The contact is passed straight to the handler without physics, so the impulse is exactly the
    // given number and the damage can be predicted.
    auto* other = engine::GameObject::Create("Other");
    other->SetLayer(layer);
    auto* box = other->AddComponent<engine::BoxCollider>();
    engine::Collision c;
    c.collider = box;
    c.impulse = {impulse, 0, 0};
    run->OnCollisionEnter(c);
  }

  LN_GamePlayHandler* race = nullptr;
  LN_PlayerHandler* run = nullptr;
};

TEST_F(PlayerHandlerTest, GlobalMultiplierFollowsTheTrafficSettings) {
  struct Case {
    int amount, aggression, speed;
    float expected;
  };
  // The last case has no traffic at all, which makes the multiplier 0 and with it all that the run
  // would earn.
  for (Case c : {Case{40, 40, 100, 1.176f}, Case{20, 100, 120, 0.528f}, Case{80, 0, 160, 0.864f}, Case{0, 40, 100, 0}}) {
    PlayerPrefs::SetInt("TrafAmountRun", c.amount);
    PlayerPrefs::SetInt("TrafAgressionRun", c.aggression);
    PlayerPrefs::SetInt("TrafSpeedRun", c.speed);
    EXPECT_NEAR(LN_PlayerHandler::GetGlobalMultiplier(), c.expected, 1e-5f) << c.amount << " " << c.speed;
  }
  PlayerPrefs::DeleteAll();
  EXPECT_NEAR(LN_PlayerHandler::GetGlobalMultiplier(), 1.176f, 1e-5f);  // missing keys: 40, 40, 100
}

// With the default multiplier 1.176 the parts are 10 x 360 x 1.176 = 4233.6, 12 x 30 x 1.176 =
// 423.36 and 30 x 20 x 1.176 = 705.6. Each is floored by itself before they are added, so the sum
// is 5361 and not 5362.
TEST_F(PlayerHandlerTest, EarningsOfTheWorkedRunArePaidOncePerCall) {
  Start();
  run->distance = 10;
  run->nearMisses = 12;
  run->highSpeedTotal = 30;
  int before = PlayerManager::Instance()->Money();
  auto earnings = run->AddAndGetEarnedCurrency(1).GetResult();
  EXPECT_EQ(earnings, (LN_PlayerHandler::Earnings{4233, 423, 705, 0}));
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, 4233 + 423 + 705);
  // The early exit pays 0.7 of the same figures and still reports them unscaled.
  earnings = run->AddAndGetEarnedCurrency(0.7f).GetResult();
  EXPECT_EQ(earnings, (LN_PlayerHandler::Earnings{4233, 423, 705, 0}));
  // The second call pays again on top of the first: 0.7 x 5361 = 3752.7, cut to 3752. The scale
  // touches the payment only.
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, 5361 + static_cast<int>(0.7f * 5361));
}

TEST_F(PlayerHandlerTest, EarningsFloorSinglePrecisionProducts) {
  // With the default multiplier 1.176, each of these lands on a whole number in single
  // precision and just below it in double.
  Start();
  // The products are 9.375 x 360 x 1.176 = 3969, 25 x 30 x 1.176 = 882 and 6.25 x 20 x 1.176 =
  // 147. Changing the arithmetic to double would lose one from each.
  run->distance = 9.375f;
  run->nearMisses = 25;
  run->highSpeedTotal = 6.25f;
  EXPECT_EQ(run->AddAndGetEarnedCurrency(1).GetResult(), (LN_PlayerHandler::Earnings{3969, 882, 147, 0}));
  // A run too long for an int pays the most an int holds rather than wrapping.
  run->distance = 1e9f;
  run->nearMisses = 100000000;
  // A negative total would give -117.6; it is reported as 0 and takes nothing from the player.
  run->highSpeedTotal = -5;
  // The two large parts come to about 4.2e11 and 3.5e9, both above the int limit. A factor of 0
  // still reports the figures.
  EXPECT_EQ(run->AddAndGetEarnedCurrency(0).GetResult(),
            (LN_PlayerHandler::Earnings{2147483647, 2147483647, 0, 0}));
}

TEST_F(PlayerHandlerTest, ScoreCountsDrivingAndHighSpeedDistanceOnlyAfterFiveSeconds) {
  Start();
  Hold(1);
  // Just short of the five seconds after which distance starts to count.
  harness.StepSeconds(4.9f);
  EXPECT_FLOAT_EQ(run->distance, 0);
  EXPECT_GT(run->score, 0);  // the distance money of the score counts from the start
  harness.StepSeconds(10);
  EXPECT_GT(run->distance, 0.2f);
  EXPECT_GT(run->highSpeedTotal, 0);
  EXPECT_GE(run->speed, 100);
  float m = LN_PlayerHandler::GetGlobalMultiplier();
  // From the start: ~4.9 s of distance money more than `distance` holds, plus the high-speed time.
  float fromDistance = run->distance * 360 * m;
  EXPECT_GT(run->score, fromDistance + run->highSpeedTotal * 20 * m);
  // The score may exceed the counted parts only by the driving of the first five seconds. The
  // bound allows 0.2 km for it, worth 0.2 x 360 x 1.176, about 84.7 points.
  EXPECT_LT(run->score, fromDistance + run->highSpeedTotal * 20 * m + 0.2f * 360 * m);
}

TEST_F(PlayerHandlerTest, AShiftOfTheOriginAddsNoScore) {
  Start();
  // Past five seconds, so that distance is being counted when the shift comes.
  harness.StepSeconds(6);
  // The floating origin moves the car back 1000 m and takes the shift out of the distance.
  auto shift = [&](float dz) {
    float scoreBefore = run->score;
    float distanceBefore = run->distance;
    Vector3 at = run->transform()->position() + Vector3{0, 0, dz};
    run->transform()->SetPosition(at);
    run->Rigid()->SetPosition(at);
    // Distance is in kilometres, so 1000 m is 1. It is taken out beforehand, and the next frame
    // adds it back when it measures the jump.
    run->distance -= 1.0f;
    harness.Step();
    ASSERT_LT(run->speed, 100);  // no high-speed points: the frame earns its distance only
    // The shift leaves one frame of driving in the distance (its sign flips on a backward shift).
    float driven = std::fabs(run->distance - distanceBefore);
    // The limit is one metre: below 100 km/h a frame of a sixtieth of a second covers less than
    // half of that.
    EXPECT_LT(driven, 0.001f) << dz;
    // A shift counted by mistake would show clearly, as one kilometre is worth 423.36 points.
    EXPECT_NEAR(run->score - scoreBefore, driven * 360 * 1.176f, 0.01f) << dz;
  };
  shift(-1000);
  shift(1000);
}

TEST_F(PlayerHandlerTest, CollisionsDamageOnlyFromTrafficAfterTheStartTime) {
  Start();
  Hit(34000);
  EXPECT_FLOAT_EQ(run->damage, 0);  // within the first 3 s
  harness.StepSeconds(3.1f);
  struct Case {
    float impulse;
    int layer;
    float damage;
  };
  // Damage is 0.003 per N·s, so 5000 gives 15. An impulse of 3999 lies under the threshold and
  // gives 0 instead of about 12, and layers 0 and 8 do no damage at any strength tried here.
  for (Case c : {Case{3999, 9, 0}, Case{34000, 0, 0}, Case{34000, 8, 0}, Case{5000, 9, 15}}) {
    // Damage adds up from hit to hit, so it is cleared to check each case by itself.
    run->damage = 0;
    Hit(c.impulse, c.layer);
    EXPECT_FLOAT_EQ(run->damage, c.damage) << c.impulse << " layer " << c.layer;
  }
  EXPECT_FALSE(run->crashed);
  run->combo = 3;
  Hit(34000);  // 102 damage: ends the run from any health
  // The 15 left by the last case stays in the sum, and the total is not capped at 100.
  EXPECT_FLOAT_EQ(run->damage, 15 + 102);
  EXPECT_EQ(run->combo, 0);
  EXPECT_TRUE(run->crashed);
  // The crash takes the car from the driver, stops its engine, turns on all indicators and ends
  // the race.
  EXPECT_FALSE(run->CarController()->canControl);
  EXPECT_FALSE(run->CarController()->engineRunning());
  EXPECT_TRUE(run->CarController()->Lights()->indicatorsAll);
  EXPECT_FALSE(race->gameStarted);
}

TEST_F(PlayerHandlerTest, FreeRoamCarsCannotCrash) {
  Start(Mode::Freeroam);
  // Past the first three seconds, so it is the mode and not the start time that blocks a hit
  // otherwise worth 150.
  harness.StepSeconds(3.1f);
  Hit(50000);
  EXPECT_FLOAT_EQ(run->damage, 0);
}

TEST_F(PlayerHandlerTest, TimeAttackEndsWhenTheClockPassesZero) {
  Start(Mode::TimeAttack);
  // Starts at -1 so that a 0 in the result must have come from the event.
  std::array<int, 4> paid{-1, -1, -1, -1};
  LN_GamePlayHandler::OnPlayerDied.AddHandler([&](LN_PlayerHandler*, const std::array<int, 4>& s) { paid = s; });
  int deaths = 0;
  LN_GamePlayHandler::OnPlayerDied.AddHandler([&](LN_PlayerHandler*, const std::array<int, 4>&) { ++deaths; });
  run->timeLeft = 0.5f;
  // The clock is at about 0.05 here; the next 0.1 s takes it past zero, where it is held at
  // exactly 0.
  harness.StepSeconds(0.45f);
  EXPECT_FALSE(run->crashed);
  harness.StepSeconds(0.1f);
  EXPECT_TRUE(run->crashed);
  EXPECT_EQ(run->timeLeft, 0.0f);
  EXPECT_EQ(paid[3], 0);
  EXPECT_GE(paid[0], 0);
  // The clock stays past zero for the rest of the run: the run is still paid and ended once.
  harness.StepSeconds(0.1f);
  const int after = PlayerManager::Instance()->Money();
  // The run has already ended, so this second call must neither pay nor raise the event again.
  run->GameOver().Forget();  // as a crash in the same frame would
  harness.StepSeconds(1);
  EXPECT_EQ(PlayerManager::Instance()->Money(), after);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerHandlerTest, BombArmsAbove80LosesHealthBelowAndExplodesAtZero) {
  Start(Mode::Bomb);
  LN_Bomb* bomb = run->GetComponentInChildren<LN_Bomb>();
  ASSERT_NE(bomb, nullptr);
  Hold(1);
  // The car has to gather speed first, so the number of frames is bounded and the assertion below
  // catches a bomb that never arms.
  harness.StepUntil([&] { return run->bombTriggered; }, 600);
  ASSERT_TRUE(run->bombTriggered);
  EXPECT_FLOAT_EQ(run->bombHealth, 100);
  run->bombHealth = 50;
  harness.StepSeconds(1);
  EXPECT_NEAR(run->bombHealth, 55, 0.2f);  // above 80 km/h: +5 a second
  // Five more a second would make 104; the value has to stop at 100.
  run->bombHealth = 99;
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(run->bombHealth, 100) << "never above full";
  Hold(0);
  // The throttle is released too, or the car could climb back over 80 km/h within the second.
  // Below that speed an armed bomb loses 10 a second.
  run->Rigid()->SetVelocity({0, 0, 15});  // 54 km/h
  float before = run->bombHealth;
  harness.StepSeconds(1);
  EXPECT_NEAR(run->bombHealth, before - 10, 0.5f);
  harness.StepSeconds(0.1f);
  // At 10 a second this lasts less than one frame, so the bomb goes off at once.
  run->bombHealth = 0.05f;
  harness.StepSeconds(0.1f);
  EXPECT_TRUE(run->crashed);
  harness.Step();
  // Inactive children are searched as well, so the bomb must be destroyed and not merely hidden.
  EXPECT_EQ(run->GetComponentInChildren<LN_Bomb>(true), nullptr);
}

TEST_F(PlayerHandlerTest, BombHitsCostHealthInsteadOfEndingTheRun) {
  Start(Mode::Bomb);
  harness.StepSeconds(3.1f);
  float health = run->bombHealth;
  Hit(34000);
  EXPECT_FALSE(run->crashed);
  // The hit takes the same 102 that would be damage in other modes. Health is at most 100, so it
  // falls below zero and is not held there.
  EXPECT_NEAR(run->bombHealth, health - 102, 1e-3f);
  harness.Step();  // the next frame's health check explodes it
  EXPECT_TRUE(run->crashed);
}

TEST_F(PlayerHandlerTest, FallingBehindOrOffTheRoadPutsTheCarBackAhead) {
  Start();
  harness.StepSeconds(1);
  std::vector<std::string> teleports;
  // The probe collects the messages sent to the car, which lets the end of the test count the
  // teleports.
  run->gameObject()->AddComponent<racetest::MessageProbe>()->seen = &teleports;
  float last = run->lastRightZPos;
  struct Case {
    Vector3 offset;
    bool moved;
  };
  // 25 m behind: back to last + 20; 650 m behind: left alone; 95 m sideways: back on the road.
  for (Case c : {Case{{0, 0, -25}, true}, Case{{0, 0, -650}, false}, Case{{-95, 0, 0}, true}}) {
    // Read again for each case, because driving and the put-back both move the last good place.
    last = run->lastRightZPos;
    Vector3 at = Vector3{0, 0.05f, last} + c.offset;
    run->transform()->SetPosition(at);
    // Transform and body are set together, or the two would disagree about where the car is.
    run->Rigid()->SetPosition(at);
    harness.Step();
    float scoreBefore = run->score;
    if (c.moved) {
      EXPECT_NEAR(run->transform()->position().z, last + 20, 0.5f) << c.offset.x << "," << c.offset.z;
      EXPECT_NEAR(run->transform()->position().x, 0, 0.01f);
      EXPECT_NEAR(run->Rigid()->velocity().z, 6, 0.5f);
    } else {
      EXPECT_NEAR(run->transform()->position().z, last - 650, 1);
    }
    harness.Step();
    // Measured over the frame after the put-back, where the jump would show. From 25 m behind to
    // 20 m ahead is 45 m, which would be worth about 19 points.
    EXPECT_LT(run->score - scoreBefore, 0.5f);  // the handler's own jump earns nothing
  }
  // Two of the three cases move the car; the one 650 m behind sends no message.
  EXPECT_EQ(teleports.size(), 2u);
}

}  // namespace

namespace {

TEST_F(PlayerHandlerTest, TheFloatingOriginsShiftEarnsNothing) {
  auto* originObject = engine::GameObject::Create("Floating Origin");
  auto* origin = originObject->AddComponent<LN_FixFloatingOrigin>();
  // Starts 40 m short of 1000, so the shift comes early in the eight seconds and only once.
  race = racetest::MakeRace(Mode::OneWay, {0, 0, 960});
  harness.Step();
  run = race->player.get();
  EXPECT_TRUE(origin->enabledTeleport);
  double driven = 0;
  Vector3 last = run->transform()->position();
  for (int i = 0; i < 8 * 60; ++i) {
    harness.Step();
    Vector3 now = run->transform()->position();
    float step = (now - last).magnitude();
    // A frame of driving covers well under a metre, so a step of 100 m or more can only be the
    // shift.
    if (step < 100) driven += step / 1000.0;  // the one shift frame adds its driving below
    last = now;
  }
  ASSERT_EQ(origin->ChunksTeleported(), 1);
  EXPECT_LT(run->transform()->position().z, 200);
  ASSERT_LT(run->speed, 100);
  // The score counts from the first frame, so the whole measured drive is compared. A counted
  // shift would add about 423 points.
  EXPECT_NEAR(run->score, driven * 360 * 1.176f, 0.5);
  EXPECT_LT(run->distance, 0.1f);  // 3 s of counting at about 85 km/h, the shift taken out
}

}  // namespace

namespace {

TEST_F(PlayerHandlerTest, HornFollowsItsSwitch) {
  Start();
  ASSERT_TRUE(run->hornSource);
  EXPECT_EQ(run->hornSource->transform()->parent()->name(), "All Audio Sources");
  auto* audio = run->CarController()->GetVehicleComponent<engine::vehicle::VehicleAudio>();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->audioMixer);
  EXPECT_EQ(run->hornSource->outputAudioMixerGroup, audio->audioMixer) << "the horn plays through the car's group";
  EXPECT_FALSE(run->hornSource->isPlaying());
  run->CarController()->horn = true;
  // Long enough for the volume to rise above 0.9, while 0.05 s is enough for the sound to stop
  // after the switch goes off.
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(run->hornSource->isPlaying());
  EXPECT_GT(run->hornSource->volume, 0.9f);
  run->CarController()->horn = false;
  harness.StepSeconds(0.05f);
  EXPECT_FALSE(run->hornSource->isPlaying());
}

}  // namespace

namespace {

// The spawn lies at x = -10. The band needs its absolute value: -10 + 90 would give 80, and the
// cars at 95 on either side would wrongly be moved.
TEST_F(PlayerHandlerTest, TheRoadBandIsAsWideOnEitherSideOfANegativeSpawn) {
  race = racetest::MakeRace(Mode::OneWay, {-10, 0, 1000});
  harness.Step();
  run = race->player.get();
  harness.StepSeconds(1);
  struct Case {
    float x;
    bool moved;
  };
  // |x| against |spawn x| + 90 = 100.
  for (Case c : {Case{-95, false}, Case{95, false}, Case{-105, true}, Case{105, true}}) {
    // Only x is changed. Keeping the current z stops the rule for falling behind from moving the
    // car instead.
    Vector3 at{c.x, 0.05f, run->transform()->position().z};
    run->transform()->SetPosition(at);
    run->Rigid()->SetPosition(at);
    harness.Step();
    // A car put back goes to x = -10, at least 95 m away, so 1 m separates that clearly from one
    // frame of drift.
    EXPECT_EQ(std::fabs(run->transform()->position().x - c.x) > 1, c.moved) << c.x;
    if (c.moved) {
      EXPECT_NEAR(run->transform()->position().x, -10, 0.01f);
    }
  }
}

}  // namespace

namespace {

TEST_F(PlayerHandlerTest, FastRunsInTrafficAdvanceTheDailyTasks) {
  auto* manager = engine::GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
  auto* pool = engine::GameObject::Create("Traffic")->AddComponent<LN_TrafficPooling>();
  Start();
  DailyTask survive;
  survive.type = DailyTaskType::SurviveTime;
  // Far above what the test can reach, so the task does not complete while its progress is being
  // read.
  survive.targetValue = 1000;
  manager->activeTasks = {survive};
  Hold(1);
  struct Case {
    int cars;
    float kmh;
    bool counts;
  };
  // Both gates: more than 25 traffic cars and more than 120 km/h.
  for (Case c : {Case{30, 150, true}, Case{20, 150, false}, Case{30, 100, false}}) {
    pool->carCount = c.cars;
    float before = manager->activeTasks[0].currentProgress;
    for (int i = 0; i < 60; ++i) {
      // The speed is written before each frame, so drag or throttle cannot carry it across the 120
      // km/h limit.
      run->Rigid()->SetVelocity({0, 0, c.kmh / 3.6f});
      harness.Step();
      // The count is set again after the step, so each frame begins with the case's number
      // whatever the last frame did to it.
      pool->carCount = c.cars;
    }
    // Sixty frames make one second, so a run that passes both gates gains 1 and the others gain
    // nothing.
    EXPECT_NEAR(manager->activeTasks[0].currentProgress - before, c.counts ? 1.0f : 0.0f, 0.05f) << c.cars << " " << c.kmh;
  }
}

}  // namespace

namespace {

TEST_F(PlayerHandlerTest, RespawnPutsTheCarBackAtTheSpawnPointAtRest) {
  Start();
  harness.StepSeconds(2);
  std::vector<std::string> teleports;
  run->gameObject()->AddComponent<racetest::MessageProbe>()->seen = &teleports;
  // Turned on purpose, so that the check for an identity rotation means something.
  run->transform()->SetRotation(engine::Quaternion::Euler(0, 40, 0));
  float score = run->score;
  run->Respawn();
  EXPECT_NEAR(run->transform()->position().z, 1000, 0.01f);
  EXPECT_NEAR(run->transform()->position().y, 0, 0.05f);  // seated on the road
  EXPECT_EQ(run->transform()->rotation(), engine::Quaternion::identity());
  EXPECT_EQ(run->Rigid()->velocity(), Vector3::zero());
  EXPECT_EQ(teleports.size(), 1u);
  harness.Step();
  // Even 30 m counted on the way back would add about 12.7 points, well over the limit.
  EXPECT_LT(run->score - score, 0.5f);  // the way back earns nothing
}

}  // namespace
