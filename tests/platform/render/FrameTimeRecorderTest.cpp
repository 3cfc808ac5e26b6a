/*
 * Tests a recorder that keeps the last few frame samples of a named counter. Harness steps supply
 * the samples, and the static count of active recorders shows whether each one was given back.
 */
#include "engine/render/FrameTimeRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/EngineTest.h"

using engine::render::FrameTimeRecorder;

namespace {

class FrameTimeRecorderTest : public test::EngineTest {};

TEST_F(FrameTimeRecorderTest, KeepsTheLastFramesInNanosecondsOldestFirst) {
  auto recorder = FrameTimeRecorder::StartNew(FrameTimeRecorder::kMainThreadFrameTime, 3);
  ASSERT_TRUE(recorder.valid());
  EXPECT_EQ(recorder.capacity(), 3);
  EXPECT_EQ(recorder.count(), 0);
  // Four samples go into a capacity of 3, so the 10 ms one drops out and 0.020 s comes first as
  // 20e6 ns.
  for (float delta : {0.010f, 0.020f, 0.030f, 0.040f}) harness.Step(delta);
  EXPECT_EQ(recorder.count(), 3);
  // Two slots more than there are samples, to show that the copy leaves the rest alone.
  std::array<std::int64_t, 5> out{};
  ASSERT_EQ(recorder.CopyTo(out), 3);
  EXPECT_NEAR(static_cast<double>(out[0]), 20e6, 1e3);
  EXPECT_NEAR(static_cast<double>(out[1]), 30e6, 1e3);
  EXPECT_NEAR(static_cast<double>(out[2]), 40e6, 1e3);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(FrameTimeRecorder::activeCount(), 1);

  recorder.Dispose();
  // A second Dispose does nothing: the active count ends at 0 and not below.
  recorder.Dispose();
  EXPECT_FALSE(recorder.valid());
  EXPECT_EQ(recorder.capacity(), 0);
  EXPECT_EQ(recorder.CopyTo(out), 0);
  EXPECT_EQ(FrameTimeRecorder::activeCount(), 0);
}

TEST_F(FrameTimeRecorderTest, UnknownCounterOrNoCapacityGivesAnInvalidRecorder) {
  EXPECT_FALSE(FrameTimeRecorder::StartNew("Audio Voices Count", 15).valid());
  EXPECT_FALSE(FrameTimeRecorder::StartNew(FrameTimeRecorder::kMainThreadFrameTime, 0).valid());
  EXPECT_FALSE(FrameTimeRecorder().valid());
  EXPECT_EQ(FrameTimeRecorder::activeCount(), 0);
}

TEST_F(FrameTimeRecorderTest, UnmeasuredCountersSampleTheirLastSetValue) {
  auto calls = FrameTimeRecorder::StartNew("Draw Calls Count", 2);
  auto total = FrameTimeRecorder::StartNew(FrameTimeRecorder::kTotalFrameTime, 2);
  harness.Step(0.5f);
  EXPECT_EQ(calls.LastValue(), 0);
  // A set value is sampled by the next step, not at once, and stays until it is set again.
  FrameTimeRecorder::SetCounterValue("Draw Calls Count", 140);
  harness.Step(0.25f);
  EXPECT_EQ(calls.LastValue(), 140);
  // 0.25 s is exact in a float, so the nanoseconds can be compared without a tolerance.
  EXPECT_EQ(total.LastValue(), 250000000);
  calls.Dispose();
  total.Dispose();
}

}  // namespace
