/*
 * Drives a Thunderstorm and a ThunderHaptics frame by frame and checks which strikes are felt,
 * when and how strongly. StrikeAt lights a bolt and steps one frame, in which the haptics notice
 * it and raise struck. The fixture gathers those events in strikes, whether or not an effect was
 * scheduled, while the provider records an effect only once its delay has run out. A test
 * therefore looks at strikes straight after the strike and at plays after stepping past the delay.
 */
#include "haptics/ThunderHaptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/storm/Thunderstorm.h"
#include "haptics/Haptics.h"
#include "src/haptics/RecordingProvider.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;
using Weather::ThunderHaptics;

// A storm over a camera at the origin that strikes only where the test says; variation off so
// strengths are exact.
class ThunderHapticsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Corvane::Haptics::SetProvider(provider);
    camera = engine::GameObject::Create("Camera");
    storm = engine::GameObject::Create("Storm")->AddComponent<engine::storm::Thunderstorm>();
    storm->cameraTransform = camera->transform();
    storm->poolSize = 12;
    storm->closeThunderDistance = 400;
    storm->farThunderDistance = 2500;
    storm->speedOfSound = 340;
    // Volume falls in a straight line from 1 at 0 m to 0 at 2000 m, and the expected strengths are
    // read off it: 340 m gives 1 - 340/2000 = 0.83.
    storm->distanceToVolume = engine::AnimationCurve::Linear(0, 1, 2000, 0);
    thunder = engine::GameObject::Create("Thunder Haptics")->AddComponent<ThunderHaptics>();
    thunder->_variation = 0;
    thunder->struck.AddHandler([this](const ThunderHaptics::Strike& strike) { strikes.push_back(strike); });
    harness.Step();
  }
  void StrikeAt(float x, float y, float z) {
    storm->Strike({x, y, z});
    harness.Step();
  }

  std::shared_ptr<test::RecordingProvider> provider = std::make_shared<test::RecordingProvider>();
  engine::GameObject* camera = nullptr;
  engine::storm::Thunderstorm* storm = nullptr;
  ThunderHaptics* thunder = nullptr;
  std::vector<ThunderHaptics::Strike> strikes;
};

TEST_F(ThunderHapticsTest, AStrikeIsFeltAsLateAsHalfItsThunder) {
  // The bolt is noticed in the frame that StrikeAt steps, so the strike's time is now plus one
  // delta.
  const float struck = engine::Time::time() + harness.delta();
  StrikeAt(0, 0, 340);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_TRUE(strikes[0].scheduled);
  EXPECT_NEAR(strikes[0].pending.time - struck, 0.5f, 1e-4f) << "340 m at 340 m/s";
  // The two waits bracket the due time: 0.45 s falls short of 0.5 s, and 0.1 s more goes past it.
  harness.StepSeconds(0.45f);
  EXPECT_TRUE(provider->plays.empty());
  harness.StepSeconds(0.1f);
  ASSERT_EQ(provider->plays.size(), 1u);
  EXPECT_EQ(provider->plays[0].pattern, "Thunder") << "closer than 400 m cracks";
  EXPECT_NEAR(provider->plays[0].strength, 1 - 340.0f / 2000, 1e-4f);
}

// Only the horizontal distance counts, so a bolt 500 m overhead is at distance 0, with full
// strength and no delay. At 1000 m the strength is 0.5 and the delay 500/340, about 1.47 s. At
// 1900 m the volume is down to 0.05, too faint to schedule, and 2600 m lies outside the 2500 m of
// the far thunder.
TEST_F(ThunderHapticsTest, DistanceDecidesWhetherAndHowAStrikeIsFelt) {
  const struct {
    const char* name;
    Vector3 at;
    bool scheduled;
    const char* pattern;
    float strength, delay;
  } table[] = {
      {"straight overhead, 500 m up", {0, 500, 0}, true, "Thunder", 1, 0},
      {"far off", {1000, 0, 0}, true, "ThunderFar", 0.5f, 1000 * 0.5f / 340},
      {"too faint", {0, 0, 1900}, false, nullptr, 0, 0},
      {"beyond the far thunder", {2600, 0, 0}, false, nullptr, 0, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    strikes.clear();
    provider->plays.clear();
    StrikeAt(c.at.x, c.at.y, c.at.z);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].scheduled, c.scheduled);
    EXPECT_NEAR(strikes[0].distance, Vector3(c.at.x, 0, c.at.z).magnitude(), 1e-3f);
    // The extra half second lets a scheduled effect play, and gives one that should not exist time
    // to show up.
    harness.StepSeconds(c.delay + 0.5f);
    if (!c.scheduled) {
      EXPECT_TRUE(provider->plays.empty());
      continue;
    }
    ASSERT_EQ(provider->plays.size(), 1u);
    EXPECT_EQ(provider->plays[0].pattern, c.pattern);
    EXPECT_NEAR(provider->plays[0].strength, c.strength, 1e-4f);
  }
}

// The first effect is due 0.5 s after its strike and the second about 0.2 s after the first. Only
// one is played, and the dropped one must not linger in pending.
TEST_F(ThunderHapticsTest, AStrikeDueTooSoonAfterTheLastIsDropped) {
  StrikeAt(0, 0, 340);
  harness.StepSeconds(0.2f);
  StrikeAt(0, 0, 340);
  harness.StepSeconds(2);
  EXPECT_EQ(provider->plays.size(), 1u);
  EXPECT_TRUE(thunder->pending().empty());
  // Well after, one is felt again.
  StrikeAt(0, 0, 340);
  harness.StepSeconds(1);
  EXPECT_EQ(provider->plays.size(), 2u);
}

TEST_F(ThunderHapticsTest, TheNinthStrikeWaitingForItsThunderIsNotScheduled) {
  // At 1000 m each strike waits about 1.47 s, so none has left the queue when it is counted. The
  // pool of 12 has a bolt for all nine, so it is the queue's limit of eight that turns the last
  // one away; that strike is still reported.
  for (int i = 0; i < 9; ++i) storm->Strike({0, 0, 1000});
  harness.Step();
  ASSERT_EQ(strikes.size(), 9u);
  EXPECT_EQ(thunder->pending().size(), 8u);
  EXPECT_FALSE(strikes[8].scheduled);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(strikes[static_cast<size_t>(i)].scheduled);
}

// The speed is raised to 1 before dividing: 10 m at half the delay is 5 s, where 0.2 m/s would
// give 25 s.
TEST_F(ThunderHapticsTest, ASpeedOfSoundBelowOneTakesOneMetreASecond) {
  storm->speedOfSound = 0.2f;
  const float struck = engine::Time::time() + harness.delta();
  StrikeAt(0, 0, 10);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_NEAR(strikes[0].pending.time - struck, 5, 1e-4f);
}

TEST_F(ThunderHapticsTest, ABoltCountsOnceWhileLitAndAgainWhenLitAfterAFrameOut) {
  storm->poolSize = 1;
  storm->boltSeconds = 0.3f;
  engine::Object::DestroyImmediate(storm->gameObject());
  storm = engine::GameObject::Create("Storm")->AddComponent<engine::storm::Thunderstorm>();
  storm->cameraTransform = camera->transform();
  storm->poolSize = 1;
  storm->Strike({0, 0, 100});
  // However many frames see the bolt lit, it makes one event.
  harness.StepSeconds(0.25f);
  EXPECT_EQ(strikes.size(), 1u);
  harness.StepSeconds(0.2f);
  // The bolt has to be out before the next strike, or the second event would not prove that
  // relighting counts.
  ASSERT_TRUE(storm->boltsInUse().empty());
  StrikeAt(0, 0, 100);
  EXPECT_EQ(strikes.size(), 2u) << "the same pooled bolt, lit again";
}

TEST_F(ThunderHapticsTest, DisablingForgetsTheStrikesInFlight) {
  StrikeAt(0, 0, 1000);
  ASSERT_EQ(thunder->pending().size(), 1u);
  thunder->SetEnabled(false);
  EXPECT_TRUE(thunder->pending().empty());
  harness.StepSeconds(0.5f);
  thunder->SetEnabled(true);
  // Longer than the 1.47 s delay, so a strike that had survived the disabling would have played by
  // now.
  harness.StepSeconds(3);
  EXPECT_TRUE(provider->plays.empty());
  // A bolt still lit when it wakes again is a new strike.
  StrikeAt(0, 0, 1000);
  thunder->SetEnabled(false);
  thunder->SetEnabled(true);
  harness.Step();
  // One event for the first strike, one for the second, and one more for the second's bolt, seen
  // afresh after the switch off and on.
  EXPECT_EQ(strikes.size(), 3u);
}

TEST_F(ThunderHapticsTest, WithoutLightningTheStormMakesNothingToFeel) {
  storm->SetStrikeProbability(0);
  harness.StepSeconds(120);
  EXPECT_TRUE(strikes.empty());
  EXPECT_TRUE(provider->plays.empty());
}

}  // namespace
