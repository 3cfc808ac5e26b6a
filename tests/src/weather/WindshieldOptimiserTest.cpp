/*
 * Checks how WindshieldOptimiser shares out windshield updates between cars: at most one surface
 * per interval, chosen by its size on screen and by how often it was passed over. Car() builds a
 * rainy car with a scheduler, Soak() waits until the glass shows rain, and Ticks() records who was
 * updated in each frame. Tests place cars by distance from a camera at the origin and read the
 * surface's tick counter. SetUp() has to set the preferences and the rain before a car is made, as
 * a car's surface is enabled or not from the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "src/weather/CarRainFixtures.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/WindshieldOptimiser.h"

namespace {

using engine::Vector3;

// Keeps a test car together with its scheduler. The pointer doesn't own the component, which dies
// with the car's root object.
struct ScheduledCar {
  test::RainyCar car;
  WindshieldOptimiser* scheduler = nullptr;
  int ticks() const { return car.surface->ticks; }
};

// The distance at which 1.5 m of windshield fills `size` of a 60 degree view's height.
float DistanceFor(float size) { return 1.5f / (size * 2 * std::tan(30 * engine::Mathf::Deg2Rad)); }

class WindshieldOptimiserTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PlayerPrefs::SetInt("UseRainShaders", 1);
    engine::PlayerPrefs::SetInt("UseRainWindshield", 1);
    test::MakeWeather(true)->SetRain(1);
  }
  // A car ahead of the camera at the origin, its glass facing away from it.
  ScheduledCar Car(const std::string& name, float distance, float x = 0) {
    ScheduledCar c;
    c.car = test::MakeRainyCar(name, {x, 0, distance});
    c.car.root->SetActive(false);  // the scheduler wakes with its car's rain already set
    c.scheduler = c.car.root->AddComponent<WindshieldOptimiser>();
    c.scheduler->_rainObject = c.car.rain;
    c.car.root->SetActive(true);
    return c;
  }
  // Until every car's glass shows rain.
  void Soak() { harness.StepSeconds(0.5f); }
  // Which car ticks in each of the next frames ("" for none).
  std::vector<std::string> Ticks(const std::vector<ScheduledCar*>& cars, int frames) {
    std::vector<std::string> seen;
    for (int f = 0; f < frames; ++f) {
      std::vector<int> before;
      for (auto* c : cars) before.push_back(c->ticks());
      harness.Step();
      // Names are joined when several cars tick in one frame, so a result longer than one name
      // reveals a shared tick.
      std::string who;
      for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i]->ticks() > before[i]) who += cars[i]->car.root->name();
      seen.push_back(who);
    }
    return seen;
  }
};

// The interval is 0.033 s and two frames of 1/60 s last 0.0333 s, so a tick falls due every second
// frame: 6 in 12 frames.
TEST_F(WindshieldOptimiserTest, OneCarAtSixtyFramesTicksEverySecondFrame) {
  test::MakeCamera();
  auto a = Car("A", 3);
  Soak();
  harness.StepFrames(10);  // past the catch-up ticks of the first visible frames
  auto seen = Ticks({&a}, 12);
  int ticks = 0;
  for (std::size_t f = 0; f < seen.size(); ++f) {
    ticks += seen[f] == "A";
    if (f > 0) {
      EXPECT_FALSE(seen[f] == "A" && seen[f - 1] == "A") << "frame " << f;
    }
  }
  EXPECT_EQ(ticks, 6);
}

TEST_F(WindshieldOptimiserTest, PhasesSpreadTheFirstTicksOverOneInterval) {
  std::vector<ScheduledCar> cars;
  for (int i = 0; i < 18; ++i) cars.push_back(Car("C" + std::to_string(i), 3));
  // Phases are sixteenths of the 0.033 s interval and wrap round: car 1 waits about 0.002 s, car
  // 15 about 0.031 s, and car 16 has phase 0 again.
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(cars[static_cast<std::size_t>(i)].scheduler->instanceIndex(), i);
    EXPECT_FLOAT_EQ(cars[static_cast<std::size_t>(i)].scheduler->phase(), static_cast<float>(i % 16) * 0.0625f * 0.033f);
  }
}

TEST_F(WindshieldOptimiserTest, TwoVisibleCarsTakeTurns) {
  test::MakeCamera();
  auto a = Car("A", 3, -1);
  auto b = Car("B", 3, 1);
  Soak();
  std::vector<std::string> turns;
  for (const auto& who : Ticks({&a, &b}, 40))
    if (!who.empty()) turns.push_back(who);
  ASSERT_GE(turns.size(), 8u);
  // Both cars stand at the same distance and so look equally big; the skipped ticks make them
  // alternate.
  for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_NE(turns[i], turns[i - 1]) << "tick " << i;
  for (const auto& who : turns) EXPECT_EQ(who.size(), 1u);  // one windshield per tick
}

TEST_F(WindshieldOptimiserTest, TheBiggestRunsFirstAndEachSkippedTickIsWorthThreeAndAHalf) {
  test::MakeCamera();
  auto big = Car("4", DistanceFor(0.4f));
  auto mid = Car("3", DistanceFor(0.3f));
  auto small = Car("2", DistanceFor(0.2f));  // one behind the other
  std::vector<std::string> turns;  // from the frame their glass first shows rain
  // Frames are taken one at a time so that the counters are read right after the first tick,
  // before a second one changes them.
  for (int f = 0; f < 60 && turns.size() < 4; ++f)
    for (const auto& who : Ticks({&big, &mid, &small}, 1))
      if (!who.empty()) {
        turns.push_back(who);
        if (turns.size() == 1) {
          // This holds the share of the view's height, not a distance in metres.
          EXPECT_NEAR(big.scheduler->cachedDistance(), 0.4f, 1e-3f);
          EXPECT_EQ(mid.scheduler->skippedTicks(), 1);  // 0.3 + 3.5 = 3.8
          EXPECT_EQ(small.scheduler->skippedTicks(), 1);  // 3.7
        }
      }
  // At the third tick the smallest has been skipped twice and scores 0.2 + 7 = 7.2 against 0.4 +
  // 3.5 = 3.9 for the biggest. At the fourth the biggest leads with 7.4.
  EXPECT_EQ(turns, (std::vector<std::string>{"4", "3", "2", "4"}));
}

TEST_F(WindshieldOptimiserTest, AWindshieldOffScreenNeverTicksAndTicksOnceItShows) {
  auto* camera = test::MakeCamera();
  auto behind = Car("Behind", -5);
  Soak();
  harness.StepFrames(30);
  EXPECT_EQ(behind.ticks(), 0);
  // Glass out of view isn't a candidate, so it gathers no skipped ticks that would push it ahead
  // once it shows.
  EXPECT_EQ(behind.scheduler->skippedTicks(), 0);
  EXPECT_EQ(behind.scheduler->cachedDistance(), std::numeric_limits<float>::max());
  camera->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // turn round
  // One frame is enough, because the scheduler was already due while the glass was out of view.
  harness.Step();
  EXPECT_EQ(behind.ticks(), 1);
}

TEST_F(WindshieldOptimiserTest, GlassThatShowsNoRainNeverQualifiesWhileACameraLooks) {
  test::MakeCamera();
  engine::PlayerPrefs::SetInt("UseRainWindshield", 0);
  auto a = Car("A", 3);
  EXPECT_FALSE(a.car.surface->enabled());
  harness.StepSeconds(2);
  EXPECT_FALSE(a.car.rain->IsRainVisibleOnWindshield());
  EXPECT_EQ(a.ticks(), 0);
  // After 2 s the timer stands at two intervals of 0.033 s, so waiting time is capped and doesn't
  // pile up.
  EXPECT_FLOAT_EQ(a.scheduler->timer(), 0.066f);  // kept due, looked at again every frame
  engine::PlayerPrefs::SetInt("UseRainWindshield", 1);
  auto b = Car("B", 3, 1);
  EXPECT_TRUE(b.car.surface->enabled());
}

TEST_F(WindshieldOptimiserTest, CloseEnoughDependsOnTheAngle) {
  // The size needed grows as the glass turns towards the camera: 0.1 facing away, about 0.121 side
  // on and about 0.154 facing it.
  const struct {
    float facing, size;
  } table[] = {{1, 0.1f / 0.65f}, {0, 0.1f / 0.825f}, {-1, 0.1f}};
  for (const auto& c : table) EXPECT_FLOAT_EQ(WindshieldOptimiser::CloseEnoughSize(c.facing), c.size) << c.facing;

  test::MakeCamera();
  auto near = Car("Near", DistanceFor(0.12f));   // glass facing away: 0.1 is enough
  auto far = Car("Far", DistanceFor(0.09f), 2);  // too small at any angle
  Soak();
  EXPECT_GT(near.ticks(), 0);
  EXPECT_EQ(far.ticks(), 0);
  // The size of 0.12 stays the same, but it now falls short of 0.154 and the ticks stop.
  near.car.windshield->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing the camera now
  int before = near.ticks();
  harness.StepFrames(20);
  EXPECT_EQ(near.ticks(), before);
}

TEST_F(WindshieldOptimiserTest, WithoutACameraStartedSurfacesRunByTheirLastSize) {
  auto started = Car("Started", 3);
  auto unstarted = Car("Unstarted", 3, 1);
  // Clearing the flag makes the surface count as not started, which keeps it from ticking and from
  // gathering skips.
  unstarted.car.surface->initialized = false;
  harness.StepFrames(30);
  EXPECT_GT(started.ticks(), 10);
  EXPECT_EQ(unstarted.ticks(), 0);
  EXPECT_EQ(unstarted.scheduler->skippedTicks(), 0);
}

TEST_F(WindshieldOptimiserTest, APooledFirstCarDoesNotStopTheOthers) {
  test::MakeCamera();
  auto pooled = Car("Pooled", 3, -1);
  auto driving = Car("Driving", 3, 1);
  Soak();
  // The car made first goes inactive, so the other one has to keep its pace without it: about 10
  // ticks in 20 frames, with one to spare.
  pooled.car.root->SetActive(false);
  int before = driving.ticks();
  harness.StepFrames(20);
  EXPECT_GE(driving.ticks() - before, 9);
  EXPECT_EQ(WindshieldOptimiser::AllInstances().size(), 2u);  // still listed while it lives

  engine::Object::DestroyImmediate(pooled.car.root);
  // Only destruction takes a scheduler off the list; deactivating the car left it there.
  EXPECT_EQ(WindshieldOptimiser::AllInstances(), (std::vector<WindshieldOptimiser*>{driving.scheduler}));
  before = driving.ticks();
  harness.StepFrames(20);
  EXPECT_GE(driving.ticks() - before, 9);
}

}  // namespace
