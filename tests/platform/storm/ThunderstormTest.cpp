/*
 * Watches a thunderstorm strike around a camera over simulated time. MakeStorm builds the camera
 * and the storm, and Watch steps the frames and notes each bolt when it lights up. On these rest
 * the checks on repeatability, strike distance and frequency, while the pool and the single
 * instance are tested directly. Random numbers come from a shared generator, so a repeatable run
 * has to seed it before the storm is made.
 */
#include "engine/storm/Thunderstorm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;
using engine::storm::Thunderstorm;

class ThunderstormTest : public test::EngineTest {
 protected:
  Thunderstorm* MakeStorm() {
    camera = engine::GameObject::Create("Camera");
    // Placed far from the origin, so strikes centred on the origin instead of the camera would
    // miss the ring checked below.
    camera->transform()->SetPosition({0, 2, 1000});
    auto* storm = engine::GameObject::Create("Storm")->AddComponent<Thunderstorm>();
    storm->cameraTransform = camera->transform();
    return storm;
  }
  struct Seen {
    float time;
    Vector3 at;
  };
  // Every bolt as it is lit, over a run of `seconds`.
  std::vector<Seen> Watch(Thunderstorm* storm, float seconds) {
    std::vector<Seen> seen;
    // A bolt stays lit for several frames, so only those absent in the previous frame count as
    // new. The list starts empty, so a bolt already lit when watching begins is counted once in
    // the first step.
    std::vector<engine::GameObject*> before;
    for (float t = 0; t < seconds; t += harness.delta()) {
      harness.Step();
      auto lit = storm->boltsInUse();
      for (auto* bolt : lit)
        if (std::find(before.begin(), before.end(), bolt) == before.end())
          seen.push_back({engine::Time::time(), bolt->transform()->position()});
      before = lit;
    }
    return seen;
  }
  engine::GameObject* camera = nullptr;
};

TEST_F(ThunderstormTest, ASeededStormStrikesTheSameWayTwice) {
  std::vector<Seen> runs[2];
  for (auto& run : runs) {
    // Both runs need the same starting clock and the same seed, since times and positions are
    // compared for exact equality.
    Restart();
    engine::Random::InitState(7);
    Thunderstorm* storm = MakeStorm();
    storm->SetStrikeProbability(1);
    run = Watch(storm, 60);
    engine::Object::DestroyImmediate(storm->gameObject());
    engine::Object::DestroyImmediate(camera);
  }
  ASSERT_GE(runs[0].size(), 5u) << "full lightning strikes every few seconds";
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[0][i].time, runs[1][i].time);
    EXPECT_EQ(runs[0][i].at, runs[1][i].at);
    // Around the camera, within its strike ring, on the ground.
    const Vector3 offset = runs[0][i].at - Vector3(0, runs[0][i].at.y, 1000);
    // The offset drops the height and the camera's z of 1000, leaving the distance along the
    // ground. A bolt at x 300, z 1400 gives (300, 0, 400) and so 500, within 60 to 3000. The small
    // margin absorbs float rounding.
    EXPECT_GE(offset.magnitude(), 60 - 1e-2f);
    EXPECT_LE(offset.magnitude(), 3000 + 1e-2f);
  }
}

TEST_F(ThunderstormTest, MoreLightningStrikesMoreOftenAndNoneStrikesNever) {
  Thunderstorm* storm = MakeStorm();
  // No strike probability has been set yet, and a new storm is expected not to strike by itself.
  const size_t none = Watch(storm, 300).size();
  storm->SetStrikeProbability(0.2f);
  const size_t some = Watch(storm, 300).size();
  storm->SetStrikeProbability(1);
  const size_t full = Watch(storm, 300).size();
  EXPECT_EQ(none, 0u);
  EXPECT_GT(some, 0u);
  EXPECT_GT(full, some);
}

TEST_F(ThunderstormTest, BoltsComeFromAPoolAndGoOutAfterTheirFlash) {
  Thunderstorm* storm = MakeStorm();
  storm->poolSize = 2;
  storm->boltSeconds = 0.3f;
  engine::GameObject* first = storm->Strike({10, 0, 0});
  engine::GameObject* second = storm->Strike({20, 0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(storm->Strike({30, 0, 0}), nullptr) << "every bolt is lit";
  EXPECT_EQ(storm->boltsInUse(), (std::vector<engine::GameObject*>{first, second}));
  // The step of 0.35 s is just longer than the 0.3 s flash, so both bolts have gone out and
  // returned to the pool.
  harness.StepSeconds(0.35f);
  EXPECT_TRUE(storm->boltsInUse().empty());
  EXPECT_EQ(storm->Strike({40, 0, 0}), first) << "the pool's bolts are lit again";
}

TEST_F(ThunderstormTest, TheSceneHasOneStormWhileItLives) {
  EXPECT_EQ(Thunderstorm::Instance(), nullptr);
  Thunderstorm* storm = MakeStorm();
  EXPECT_EQ(Thunderstorm::Instance(), storm);
  engine::Object::Destroy(storm->gameObject());
  // Destroy takes effect with the frame, unlike DestroyImmediate, so a step is needed before the
  // instance is gone.
  harness.Step();
  EXPECT_EQ(Thunderstorm::Instance(), nullptr);
}

}  // namespace
