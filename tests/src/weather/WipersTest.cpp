/*
 * Runs a car with two wiper arms frame by frame and checks modes, timing and arm angles as the
 * rain changes. Rain set on the weather object reaches the WiperAutoController, which works out a
 * target mode and, after its waiting times, hands it to the WipersController that turns the arms.
 * Tests of the sweep itself leave the automatic part out and call SetMode directly. Where a test
 * checks a result without stepping the harness first, it shows what the call does at once, before
 * any frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/RainOcclusion.h"
#include "weather/WiperAutoController.h"
#include "weather/WiperElement.h"
#include "weather/WipersController.h"

namespace {

using Mode = WipersController::WiperMode;
using User = WiperAutoController::UserWiperMode;

class WipersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    weather = test::MakeWeather(true);
    engine::GameObject* car = engine::GameObject::Create("Car");
    wipers = car->AddComponent<WipersController>();
    // Both arms start with a tilt about x and z, so the sweep test can tell that turning about y
    // leaves the other two angles as they were.
    for (float x : {-0.4f, 0.3f}) {
      engine::GameObject* go = engine::GameObject::Create("Wiper Arm");
      go->transform()->SetParent(car->transform(), false);
      go->transform()->SetLocalPosition({x, 0, 0});
      go->transform()->SetLocalEulerAngles({20, 0, 5});
      arms.push_back(go->AddComponent<WiperElement>());
      wipers->wipers.emplace_back(arms.back());
    }
  }
  // Opt-in, because with this component present the rain would also choose modes and disturb tests
  // that call SetMode themselves.
  WiperAutoController* Automatic() {
    auto* automatic = wipers->gameObject()->AddComponent<WiperAutoController>();
    automatic->wiperController = wipers;
    return automatic;
  }
  float Angle(int arm = 0) const { return arms[static_cast<std::size_t>(arm)]->transform()->localEulerAngles().y; }
  // Seconds until the wipers reach the mode (or -1 after `limit`).
  float SecondsUntil(Mode mode, float limit = 10) {
    float waited = 0;
    while (wipers->CurrentMode() != mode) {
      if (waited > limit) return -1;
      harness.Step();
      waited += harness.delta();
    }
    return waited;
  }

  Weather::WeatherManager* weather = nullptr;
  WipersController* wipers = nullptr;
  std::vector<WiperElement*> arms;
};

TEST_F(WipersTest, TheRainPicksTheSpeed) {
  auto* automatic = Automatic();
  // The pairs 0.0099/0.01 and 0.1199/0.12 pin the first two thresholds from both sides. The upper
  // ones are only bracketed: Fast begins somewhere above 0.31 and no later than 0.38, SuperFast
  // above 0.5 and no later than 0.72.
  const struct {
    float rain;
    Mode mode;
  } table[] = {{0, Mode::Off},         {0.0099f, Mode::Off},   {0.01f, Mode::Slow},  {0.1199f, Mode::Slow},
               {0.12f, Mode::Medium},  {0.31f, Mode::Medium},  {0.38f, Mode::Fast},  {0.5f, Mode::Fast},
               {0.72f, Mode::SuperFast}, {1, Mode::SuperFast}, {1.5f, Mode::SuperFast}};
  for (const auto& c : table) {
    weather->SetRain(c.rain);
    EXPECT_EQ(automatic->CalculateTargetMode(automatic->GetCurrentRainAmount()), c.mode) << c.rain;
  }
  weather->SetRain(1.5f);
  EXPECT_FLOAT_EQ(automatic->GetCurrentRainAmount(), 1);
}

TEST_F(WipersTest, ChangesWaitForTheCoolDownAndSlowingDownForThreeSecondsMore) {
  auto* automatic = Automatic();
  weather->SetRain(0.5f);
  EXPECT_NEAR(SecondsUntil(Mode::Fast), 0.75f, 0.02f);  // from start-up, after the cool-down

  weather->SetRain(0.8f);
  EXPECT_NEAR(SecondsUntil(Mode::SuperFast), 0.75f, 0.02f);  // speeding up: as soon as the cool-down allows
  // Two seconds outlast the 0.75 s cool-down, so the wait measured next is 3 s and not 3.75 s.
  harness.StepSeconds(2);

  // Slowing down: 3 s of wanting less, counted after the cool-down, then one step to the wanted speed.
  weather->SetRain(0.05f);
  std::vector<Mode> seen;
  float waited = 0;
  // Waits for SuperFast to end rather than for Slow to begin, so a stop at Fast or Medium on the
  // way down would fail the mode check below.
  while (wipers->CurrentMode() == Mode::SuperFast && waited < 10) {
    harness.Step();
    waited += harness.delta();
  }
  EXPECT_NEAR(waited, 3, 0.05f);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Slow);
  EXPECT_FLOAT_EQ(automatic->lowerWaitTime, 0);
}

TEST_F(WipersTest, TimeSpentWantingLessIsKeptWhenTheRainComesBack) {
  auto* automatic = Automatic();
  weather->SetRain(0.8f);
  ASSERT_GT(SecondsUntil(Mode::SuperFast), 0);
  // Uses up the cool-down, so that the two dry seconds that follow count in full towards the three
  // needed.
  harness.StepSeconds(1);
  weather->SetRain(0.05f);
  harness.StepSeconds(2);
  EXPECT_NEAR(automatic->lowerWaitTime, 2, 0.05f);
  weather->SetRain(0.8f);  // back to the current speed
  harness.StepSeconds(1);
  EXPECT_NEAR(automatic->lowerWaitTime, 2, 0.05f);
  weather->SetRain(0.05f);
  EXPECT_NEAR(SecondsUntil(Mode::Slow), 1, 0.05f);  // only the second missing
}

TEST_F(WipersTest, OneSweepOutAndBackTakesTwoPiOverTheSpeed) {
  // One sweep is a full turn of the phase: 2π/5 is about 1.257 s for Fast, and 2π/6.75 about 0.931
  // s for SuperFast.
  const struct {
    Mode mode;
    float sweep;
  } table[] = {{Mode::Fast, 2 * engine::Mathf::PI / 5}, {Mode::SuperFast, 2 * engine::Mathf::PI / (5 * 1.35f)}};
  // Frames of 1 ms make the 0.002 s tolerances below two frames wide; at 60 frames a second a
  // single frame would already exceed them.
  harness.SetDelta(0.001f);
  for (const auto& c : table) {
    SCOPED_TRACE(WipersController::ModeName(c.mode));
    // Off and three seconds of stepping let the previous row's sweep finish and park, so each mode
    // is timed from rest.
    wipers->SetMode(Mode::Off);
    harness.StepSeconds(3);
    wipers->SetMode(c.mode);
    float t = 0, top = 0, topAt = 0;
    // The sweep ends when the phase comes round: parked again (and pausing, where the mode pauses).
    do {
      // The step comes before the test of the phase, since a parked wiper already has phase 0 and
      // the loop would otherwise end at once.
      harness.Step();
      t += 0.001f;
      if (Angle() > top) top = Angle(), topAt = t;
    } while (wipers->phase != 0 && t < 3);
    EXPECT_NEAR(t, c.sweep, 0.002f);
    EXPECT_NEAR(topAt, c.sweep / 2, 0.002f);
    EXPECT_NEAR(top, 75, 0.01f);
    EXPECT_NEAR(Angle(), 0, 0.01f);
    EXPECT_EQ(wipers->inPause, c.mode == Mode::Fast);
  }
  // The arms turn about their vertical axis only.
  EXPECT_NEAR(arms[1]->transform()->localEulerAngles().x, 20, 0.01f);
  EXPECT_NEAR(arms[1]->transform()->localEulerAngles().z, 5, 0.01f);
}

TEST_F(WipersTest, SwitchedOffAtTheTopTheArmsTravelBackDownBeforeParking) {
  wipers->SetMode(Mode::Fast);
  harness.StepSeconds(0.65f);  // just past the top of the first sweep
  ASSERT_GT(Angle(), 70);
  wipers->SetMode(Mode::Off);
  // Switching off in mid-sweep only starts the return: the mode stays Fast until the arms are
  // down, then becomes Off.
  EXPECT_TRUE(wipers->isReturningToPark);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Fast);
  float previous = Angle();
  int frames = 0;
  while (wipers->isReturningToPark && frames++ < 200) {
    // The bound is 75 * 0.5 * 5 / 60, or 3.125 degrees a frame, so an arm that snapped from the
    // top to its rest position would fail here.
    harness.Step();
    // Down at most one frame's travel at a time: 75 degrees times the sine's steepest slope.
    EXPECT_LE(previous - Angle(), 75 * 0.5f * 5 / 60 + 0.01f);
    EXPECT_LE(Angle(), previous + 1e-3f);
    previous = Angle();
  }
  EXPECT_EQ(wipers->CurrentMode(), Mode::Off);
  EXPECT_NEAR(Angle(), 0, 0.01f);
  EXPECT_NEAR(Angle(1), 0, 0.01f);
  harness.StepSeconds(1);
  EXPECT_NEAR(Angle(), 0, 0.01f);
}

TEST_F(WipersTest, SwitchParksTheWipersAndASecondSwitchRestartsThemForTheRain) {
  auto* automatic = Automatic();
  weather->SetRain(0.8f);
  ASSERT_GT(SecondsUntil(Mode::SuperFast), 0);
  harness.StepSeconds(0.3f);
  automatic->Switch();
  EXPECT_EQ(automatic->currentUserMode, User::Off);
  EXPECT_TRUE(wipers->isReturningToPark);
  // Longer than a whole SuperFast sweep of about 0.93 s, so the return must have ended wherever it
  // began.
  harness.StepSeconds(2);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Off);
  EXPECT_NEAR(Angle(), 0, 0.01f);
  harness.StepSeconds(5);  // off stays off, whatever the rain
  EXPECT_EQ(wipers->CurrentMode(), Mode::Off);

  weather->SetRain(0.3f);
  automatic->Switch();
  EXPECT_EQ(automatic->currentUserMode, User::Auto);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Medium);  // at once, for the rain now
  EXPECT_FALSE(wipers->inPause);
  harness.Step();
  EXPECT_GT(Angle(), 0);
}

TEST_F(WipersTest, UnderABridgeTheWipersRunOnForThreeSecondsThenFinishTheSweepAndPark) {
  auto* automatic = Automatic();
  auto* cover = engine::GameObject::Create("Rain Probe")->AddComponent<Weather::RainOcclusion>();
  automatic->rainOcclusion = cover;
  weather->SetRain(0.5f);
  ASSERT_GT(SecondsUntil(Mode::Fast), 0);
  harness.StepSeconds(1);
  auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<engine::BoxCollider>();
  bridge->transform()->SetPosition({0, 8, 0});
  bridge->SetSize({20, 1, 20});
  // Hands the bridge's new position to the physics scene before the next frame, in which the probe
  // has to find the box overhead.
  engine::Physics::SyncTransforms();
  harness.Step();
  EXPECT_FLOAT_EQ(cover->Occlusion(), 1);
  EXPECT_EQ(automatic->CalculateTargetMode(automatic->GetCurrentRainAmount()), Mode::Off);
  // With the single step above this makes about 2.92 s under cover, just short of three; the 0.2 s
  // that follow go past it.
  harness.StepSeconds(2.9f);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Fast);
  EXPECT_FALSE(wipers->isReturningToPark);
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(wipers->isReturningToPark || wipers->CurrentMode() == Mode::Off);
  EXPECT_LT(SecondsUntil(Mode::Off, 2), 1.3f);  // at most the rest of one sweep
  EXPECT_NEAR(Angle(), 0, 0.01f);
}

TEST_F(WipersTest, OffAndAutoByName) {
  auto* automatic = Automatic();
  weather->SetRain(0.5f);
  // No frame runs in this test. The mode is still Off here because the call found nothing to
  // change, whereas the real change from Off to Auto below sets Fast immediately.
  automatic->TurnOnAuto();  // already automatic: nothing changes
  EXPECT_EQ(wipers->CurrentMode(), Mode::Off);
  automatic->TurnOff();
  automatic->TurnOff();
  EXPECT_EQ(automatic->currentUserMode, User::Off);
  automatic->SetUserMode(User::Auto);
  EXPECT_EQ(wipers->CurrentMode(), Mode::Fast);
  automatic->SetUserMode(User::Off);
  EXPECT_TRUE(wipers->isReturningToPark);
}

}  // namespace
