#include <gtest/gtest.h>

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::Rigidbody;
using engine::Vector3;
using Side = LN_PlayerHandler::Side;

namespace {

/// Keeps its body reporting a speed `gap` m/s below the player's car along z, set before the
/// car's own step reads it, so the difference is exact.
class TrailingSpeed : public engine::MonoBehaviour {
 public:
  LN_PlayerHandler* run = nullptr;
  float gap = 0;
  int ExecutionOrder() const override { return -1000; }
  void FixedUpdate() override {
    Vector3 v = run->Rigid()->velocity();
    GetComponent<Rigidbody>()->SetVelocity({v.x, v.y, v.z - gap});
  }
};

class NearMissTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    race = racetest::MakeRace(racetest::Mode::OneWay);
    harness.Step();
    run = race->player.get();
    LN_PlayerHandler::OnNearMiss.AddHandler([this](LN_PlayerHandler*, int amount, Side side) {
      amounts.push_back(amount);
      sides.push_back(side);
    });
  }
  /// Drives past `body`, put `side` metres beside the car and 15 m ahead, at `kmh`; the body
  /// reports `bodySpeed` m/s along z. Returns the near misses counted.
  int Pass(Rigidbody* body, float side, float kmh, float bodySpeed = 0) {
    int before = run->nearMisses;
    Vector3 at = run->transform()->position();
    Vector3 place{side, 0.8f, at.z + 15};
    body->transform()->SetPosition(place);
    body->SetPosition(place);
    body->SetVelocity({0, 0, bodySpeed});
    run->Rigid()->SetVelocity({0, 0, kmh / 3.6f});
    harness.StepSeconds(35.0f / (kmh / 3.6f));
    return run->nearMisses - before;
  }

  LN_GamePlayHandler* race = nullptr;
  LN_PlayerHandler* run = nullptr;
  std::vector<int> amounts;
  std::vector<Side> sides;
};

TEST_F(NearMissTest, APassedCarCountsOnceOnItsSideAndAddsItsPoints) {
  Rigidbody* a = racetest::TrafficBox({60, 0, -200});
  Rigidbody* b = racetest::TrafficBox({60, 0, -200});
  float score = run->score;
  EXPECT_EQ(Pass(a, -2.2f, 110), 1);
  EXPECT_EQ(amounts, (std::vector<int>{35}));  // 30 x 1.176, truncated
  EXPECT_EQ(sides, (std::vector<Side>{Side::Left}));
  EXPECT_GE(run->score - score, 30 * 1.176f);
  EXPECT_EQ(run->combo, 1);
  // The same car again on the left is remembered; on the right it counts.
  EXPECT_EQ(Pass(a, -2.2f, 110), 0);
  EXPECT_EQ(Pass(a, 2.2f, 110), 1);
  EXPECT_EQ(sides.back(), Side::Right);
  // Once another car counted on the left, the first counts there again.
  EXPECT_EQ(Pass(b, -2.2f, 110), 1);
  EXPECT_EQ(Pass(a, -2.2f, 110), 1);
  // The pass that did not count let the first row lapse: a row of three since.
  EXPECT_EQ(run->combo, 3);
  EXPECT_EQ(run->maxCombo, 3);
}

TEST_F(NearMissTest, SpeedGatesDecideWhatCounts) {
  struct Case {
    float kmh;
    float bodySpeed;
    int counted;
    const char* why;
  };
  for (Case c : {Case{40, 0, 0, "below 50 km/h nothing is remembered"},
                 Case{65, 0, 0, "remembered, but counting needs more than 80 km/h"},
                 Case{110, 110 / 3.6f - 1.0f, 0, "passing at only 1 m/s more"},
                 Case{110, 110 / 3.6f - 4.0f, 1, "passing at 4 m/s more"}}) {
    Rigidbody* body = racetest::TrafficBox({60, 0, -200});
    EXPECT_EQ(Pass(body, 2.2f, c.kmh, c.bodySpeed), c.counted) << c.why;
    engine::Object::Destroy(body->gameObject());
    harness.Step();
  }
}

TEST_F(NearMissTest, APassCountsOnlyWhenMoreThanOneAndAHalfMetresASecondFaster) {
  struct Case {
    float gap;
    int counted;
  };
  for (Case c : {Case{1.5f, 0}, Case{1.625f, 1}}) {
    Rigidbody* body = racetest::TrafficBox({60, 0, -200});
    // Held level, so the car's own axis is the world's and nothing rounds the difference.
    run->Rigid()->transform()->SetRotation(engine::Quaternion::identity());
    run->Rigid()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* trailing = body->gameObject()->AddComponent<TrailingSpeed>();
    trailing->run = run;
    trailing->gap = c.gap;
    EXPECT_EQ(Pass(body, 2.2f, 110, 110 / 3.6f - c.gap), c.counted) << "passing at " << c.gap << " m/s more";
    engine::Object::Destroy(body->gameObject());
    harness.Step();
  }
}

TEST_F(NearMissTest, ComboLapsesAfterTwoSecondsWithoutAPass) {
  Rigidbody* a = racetest::TrafficBox({60, 0, -200});
  Rigidbody* b = racetest::TrafficBox({60, 0, -200});
  Pass(a, -2.2f, 110);
  Pass(b, 2.2f, 110);
  EXPECT_EQ(run->combo, 2);
  harness.StepSeconds(2.1f);
  EXPECT_EQ(run->combo, 0);
  EXPECT_EQ(run->maxCombo, 2);
}

}  // namespace
