/*
 * Drives an acceleration timer with hand-written steps of time, speed and driver input, and checks
 * how the runs end. Feed plays a whole table row into a fresh ZeroTo100Run and keeps its last
 * telling outcome, while the later tests call Step directly to see what single steps return. A run
 * starts on a forward, throttled step that follows a standstill, so the sequences here open at
 * speed 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vehicle/ZeroTo100Run.h"

namespace {

using Outcome = ZeroTo100Run::Outcome;

struct Sample {
  // The defaults describe a normal launch, so {1.25f, 25, 0} just lifts the throttle, a false in
  // fourth place engages reverse and one in fifth place takes control away.
  float time, kmh, throttle = 1;
  bool forward = true, controllable = true;
};

// Feeds the samples and returns the last outcome that was not None.
Outcome Feed(ZeroTo100Run& run, const std::vector<Sample>& samples) {
  Outcome last = Outcome::None;
  for (const Sample& s : samples) {
    Outcome o = run.Step(s.time, s.kmh, s.throttle, s.forward, s.controllable);
    // Completed or Aborted overwrites the earlier Started. A row that expects None therefore also
    // proves that no run was started at all.
    if (o != Outcome::None) last = o;
  }
  return last;
}

TEST(ZeroTo100RunTest, RunsEndAsTheirStepsSay) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    Outcome outcome;
    float result;
  } cases[] = {
      {"clean run, crossing interpolated", {{0, 0}, {0.5f, 10}, {4, 90}, {4.1f, 110}}, Outcome::Completed, 4.05f},
      {"timed from the last standstill step", {{0, 0}, {1, 0}, {1.5f, 10}, {5, 100}}, Outcome::Completed, 4},
      {"a lift within the grace", {{0, 0}, {1, 20}, {1.25f, 25, 0}, {1.5f, 28, 0}, {1.6f, 30}, {3, 100}},
       Outcome::Completed, 3},
      {"two short lifts: the grace holds per lift",
       {{0, 0}, {1, 20}, {1.4f, 25, 0}, {1.5f, 28}, {1.9f, 30, 0}, {2, 35}, {3, 100}}, Outcome::Completed, 3},
      {"a lift beyond the grace", {{0, 0}, {1, 20}, {1.3f, 22, 0}, {1.6f, 22, 0}}, Outcome::Aborted, 0},
      {"braking loses more than 5 km/h", {{0, 0}, {1, 50}, {1.1f, 44.9f}}, Outcome::Aborted, 0},
      {"reverse engaged", {{0, 0}, {1, 20}, {1.1f, 25, 1, false}}, Outcome::Aborted, 0},
      {"control lost", {{0, 0}, {1, 20}, {1.1f, 25, 1, true, false}}, Outcome::Aborted, 0},
      {"past the timeout", {{0, 0}, {1, 20}, {60.5f, 30}}, Outcome::Aborted, 0},
      {"rolling off without throttle never starts", {{0, 0}, {1, 5, 0}, {2, 20}, {9, 100}}, Outcome::None, 0},
      {"backwards from standstill never starts", {{0, 0}, {1, -5}, {2, 20}, {9, 100}}, Outcome::None, 0},
  };
  for (const Case& c : cases) {
    ZeroTo100Run run;
    EXPECT_EQ(Feed(run, c.samples), c.outcome) << c.name;
    EXPECT_FALSE(run.IsRunning) << c.name;
    // The result column is a filler 0 in rows that do not complete, so it is compared for
    // completed runs alone.
    if (c.outcome == Outcome::Completed) {
      EXPECT_NEAR(run.Result, c.result, 1e-4f) << c.name;
    }
  }
}

TEST(ZeroTo100RunTest, ImperialTargetEndsAtSixtyMiles) {
  ZeroTo100Run run;
  run.TargetKmh = 96.56068f;
  EXPECT_EQ(run.Step(0, 0, 1, true, true), Outcome::None);
  EXPECT_EQ(run.Step(0.1f, 2, 1, true, true), Outcome::Started);
  EXPECT_EQ(run.Step(5, 96.5f, 1, true, true), Outcome::None);
  // The speed passes the target 0.06068 / 0.07 of the way through this step, at about 5.087 s,
  // which is why the result must lie strictly between the two step times.
  EXPECT_EQ(run.Step(5.1f, 96.57f, 1, true, true), Outcome::Completed);
  EXPECT_GT(run.Result, 5);
  EXPECT_LT(run.Result, 5.1f);
}

TEST(ZeroTo100RunTest, CancelStopsARunAndNeedsANewStandstill) {
  ZeroTo100Run run;
  EXPECT_FALSE(run.Cancel()) << "nothing to stop";
  run.Step(0, 0, 1, true, true);
  ASSERT_EQ(run.Step(1, 10, 1, true, true), Outcome::Started);
  EXPECT_TRUE(run.Cancel());
  EXPECT_EQ(run.Step(2, 20, 1, true, true), Outcome::None) << "still moving: no new run";
  run.Step(3, 0, 1, true, true);
  EXPECT_EQ(run.Step(4, 10, 1, true, true), Outcome::Started);
  // Timing begins at the standstill step at 3 s, not at the step at 4 s that reported Started.
  EXPECT_FLOAT_EQ(run.StartTime, 3);
}

}  // namespace
