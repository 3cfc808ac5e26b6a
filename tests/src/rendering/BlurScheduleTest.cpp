/*
 * Feeds a blur scheduler one frame at a time and checks whether it runs, idles or releases. The
 * caller keeps the only state, a float that holds either the running marker or the time idling
 * began, and hands it back on each step.
 */
#include "rendering/BlurSchedule.h"

#include <gtest/gtest.h>

#include <vector>

using WindshieldEffects::BlurSchedule;
using WindshieldEffects::BlurScheduleAction;

namespace {

using A = BlurScheduleAction;

TEST(BlurSchedule, RequestKeepsTheBlurForItsFrameAndTheNextOnly) {
  float since = BlurSchedule::kRunning;
  // Requested in frame 5: frames 5 and 6 run, 7 goes idle.
  EXPECT_EQ(BlurSchedule::Step(false, 5, 5, 1.0f, since), A::Run);
  EXPECT_EQ(BlurSchedule::Step(false, 5, 6, 1.1f, since), A::Run);
  EXPECT_EQ(BlurSchedule::Step(false, 5, 7, 1.2f, since), A::Idle);
  // The clock starts with the first idle frame, not with the last request.
  EXPECT_EQ(since, 1.2f);
  // No request ever, even at the first frame.
  float fresh = BlurSchedule::kRunning;
  EXPECT_EQ(BlurSchedule::Step(false, BlurSchedule::kNoRequest, 0, 0, fresh), A::Idle);
  EXPECT_EQ(BlurSchedule::Step(true, BlurSchedule::kNoRequest, 0, 0, fresh), A::Run);
  // Running puts the marker back, wiping the idle start that the call before had stored.
  EXPECT_EQ(fresh, BlurSchedule::kRunning);
}

TEST(BlurSchedule, IdleTenSecondsReleasesOnceAndRunningRestartsTheClock) {
  struct Frame {
    bool enabled;
    float time;
    A expected;
  };
  // Idle from 2, so 11.9 is just too early and 12 releases. Later idle frames must not release
  // again until a run at 501 starts a new count from 502.
  const std::vector<Frame> frames = {
      {true, 0, A::Run},       {false, 2, A::Idle},     {false, 11.9f, A::Idle},
      {false, 12, A::Release}, {false, 13, A::Idle},    {false, 500, A::Idle},
      {true, 501, A::Run},     {false, 502, A::Idle},   {false, 511, A::Idle},
      {false, 512, A::Release},
  };
  float since = BlurSchedule::kRunning;
  int frame = 100;
  for (const auto& f : frames) {
    EXPECT_EQ(BlurSchedule::Step(f.enabled, BlurSchedule::kNoRequest, frame++, f.time, since), f.expected)
        << "at " << f.time;
  }
}

TEST(BlurSchedule, IterationsClampToOneThroughSeven) {
  struct Case {
    int in, out;
  };
  for (auto c : std::vector<Case>{{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {7, 7}, {8, 7}, {100, 7}})
    EXPECT_EQ(BlurSchedule::ClampIterations(c.in), c.out) << c.in;
}

}  // namespace
