#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/VehicleRegistrySetup.h"
#include "account/DistanceProgress.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/HeadlessDriver.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::Vector3;

namespace {

class RaceRunTest : public test::EngineTest {};

// Sixty seconds of time attack on a flat road without traffic, driven by the headless player
// from the keyboard. Distance, score and pay are worked out again from the car's own path.
TEST_F(RaceRunTest, SixtySecondsOfTimeAttackPayWhatTheCarDrove) {
  constexpr float kDt = 1.0f / 60.0f;
  VehicleRegistrySetup::Install();
  engine::vehicle::VehicleRegistry::GetOrCreate();
  LN_GamePlayHandler* race = racetest::MakeRace(racetest::Mode::TimeAttack);
  engine::PlayerLoop::RunFrame(kDt);
  LN_PlayerHandler* run = race->player.get();
  ASSERT_NE(run, nullptr);
  run->timeLeft = 60;
  HeadlessDriver driver;
  driver.Drive(run->CarController());
  int moneyBefore = PlayerManager::Instance()->Money();
  std::array<int, 4> paid{-1, -1, -1, -1};
  LN_GamePlayHandler::OnPlayerDied.AddHandler([&](LN_PlayerHandler*, const std::array<int, 4>& s) { paid = s; });

  const float m = 1.176f;  // the default traffic settings
  double elapsed = 0, driven = 0, distance = 0, fast = 0;
  Vector3 last = run->transform()->position();
  while (!run->crashed && elapsed < 61) {
    driver.Update();
    engine::PlayerLoop::RunFrame(kDt);
    elapsed += kDt;
    Vector3 now = run->transform()->position();
    double step = (now - last).magnitude() / 1000.0;
    driven += step;
    if (elapsed > 5 + 1e-4) distance += step;  // distance waits 5 s
    // High-speed time counts the frames the run state saw the car at 100 km/h or more.
    if (run->speed >= 100) fast += kDt;
    last = now;
  }
  ASSERT_TRUE(run->crashed);
  EXPECT_NEAR(elapsed, 60, 2 * kDt);
  EXPECT_EQ(run->timeLeft, 0.0f);
  EXPECT_NEAR(std::fabs(last.x), 0, 1.0f);  // kept its lane
  EXPECT_GT(run->speed, 150);

  EXPECT_NEAR(run->distance, distance, 0.0015);
  EXPECT_GT(run->distance, 2.0f);
  EXPECT_NEAR(run->highSpeedTotal, fast, 2 * kDt);
  EXPECT_NEAR(run->score, driven * 360 * m + fast * 20 * m, 1.0);
  EXPECT_EQ(run->nearMisses, 0);

  std::array<int, 4> expected{static_cast<int>(std::floor(m * run->distance * 360)), 0,
                              static_cast<int>(std::floor(m * run->highSpeedTotal * 20)), 0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(paid[i], expected[i], 1) << i;
  EXPECT_EQ(PlayerManager::Instance()->Money() - moneyBefore, paid[0] + paid[1] + paid[2]);
  EXPECT_NEAR(DistanceProgress::TotalKm(), run->distance, 0.001f);
  // One second of real time later the mode's entry holds the run's score.
  for (int i = 0; i < 70; ++i) engine::PlayerLoop::RunFrame(kDt);
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("bestScoreTimeAttack", -1), static_cast<int>(run->score));
}

}  // namespace
