/*
 * Pins down how a photo's multiplier, multisampling and cool-down follow from plain numbers. The
 * functions are static and take the photo size and the device limits as arguments, so a table row
 * can act out any device. The fixture brings in the engine because lowering the multiplier also
 * logs warnings, and their number is part of the expected result.
 */
#include "photo/PhotoCaptureSize.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "support/EngineTest.h"

using namespace Corvane::Drone::PostFX;

namespace {

class PhotoCaptureSizeTest : public test::EngineTest {};

TEST_F(PhotoCaptureSizeTest, SlidersAndNumbersPickTheirMultiplier) {
  struct IndexCase {
    float value;
    ResolutionMultiplier expected;
  };
  // Halves round to the even index: 0.5 gives 0 (x1) and 1.5 gives 2 (x4). An index below the
  // range is held at x1, as -3 shows.
  for (const IndexCase& c : {IndexCase{0, ResolutionMultiplier::x1}, {0.5f, ResolutionMultiplier::x1},
                             {0.51f, ResolutionMultiplier::x2}, {1, ResolutionMultiplier::x2},
                             {1.5f, ResolutionMultiplier::x4}, {2.5f, ResolutionMultiplier::x4},
                             {-3, ResolutionMultiplier::x1}}) {
    EXPECT_EQ(PhotoCaptureSize::FromIndex(c.value), c.expected) << c.value;
  }
  struct IntCase {
    int value;
    ResolutionMultiplier expected;
  };
  // Numbers in between go down to the nearest multiplier that exists, so 3 is x2. Below 1 it stays
  // x1, and above 4 it stays x4.
  for (const IntCase& c : {IntCase{-1, ResolutionMultiplier::x1}, {1, ResolutionMultiplier::x1},
                           {2, ResolutionMultiplier::x2}, {3, ResolutionMultiplier::x2},
                           {4, ResolutionMultiplier::x4}, {16, ResolutionMultiplier::x4}}) {
    EXPECT_EQ(PhotoCaptureSize::FromInt(c.value), c.expected) << c.value;
  }
}

TEST_F(PhotoCaptureSizeTest, TheMultiplierDropsUntilThePhotoFitsTexturesAndMemory) {
  struct Case {
    int requested, width, height, maxTexture, memoryMB;
    int expected;
    int warnings;
  };
  // A photo is counted as width x height x 12 bytes against a quarter of the memory. With 1024 MB
  // that quarter is about 268 million bytes: x4 needs about 498 million and fails, x2 needs about
  // 124 million and fits. Each halving logs one warning, but cutting 9 down to 4 logs none.
  const Case cases[] = {
      {4, 2400, 1080, 8192, 4096, 2, 1},   // 9600 > 8192; 4800 x 2160 fits in 4 GB
      {4, 2400, 1080, 8192, 0, 2, 1},      // no memory figure: only the texture limit
      {4, 2400, 1080, 16384, 8192, 4, 0},  // 8192 MB x 262144 overflows 32 bits
      {4, 2400, 1080, 16384, 1024, 2, 1},  // 9600 x 4320 x 12 is over a quarter of 1 GB
      {4, 2400, 1080, 4000, 0, 1, 2},      // x4 and x2 both too wide
      {3, 2400, 1080, 4000, 0, 1, 1},      // x3 halves to x1 untested
      {2, 2400, 1080, 2000, 0, 1, 1},
      {1, 99999, 99999, 16, 1, 1, 0},      // x1 is never tested
      {0, 2400, 1080, 8192, 0, 1, 0},
      {9, 1000, 500, 8192, 0, 4, 0},       // never above x4
  };
  for (const Case& c : cases) {
    // A new capture for each row, so that warnings from earlier rows aren't counted.
    engine::LogCapture log;
    EXPECT_EQ(PhotoCaptureSize::ClampedMultiplier(c.requested, c.width, c.height, c.maxTexture, c.memoryMB), c.expected)
        << c.requested << " on " << c.maxTexture << "/" << c.memoryMB;
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings) << c.requested << " on " << c.maxTexture;
  }
  engine::LogCapture log;
  PhotoCaptureSize::ClampedMultiplier(4, 2400, 1080, 8192, 4096);
  // The message names the size that failed and the multiplier it drops to.
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           "[HighResPhotoTaker] x4 (9600x4320) does not fit this device, dropping to x2."));
}

TEST_F(PhotoCaptureSizeTest, LargePhotosAreMultisampledLessOrNotAtAll) {
  struct Case {
    int width, height, remembered, limit, off;
    int expected;
  };
  // The longer side decides, so 2160 x 4800 counts as 4800. Above 4000 px the remembered count is
  // capped by the limit but never raised, which is why 1 stays 1. Above the off size it is 1. Both
  // bounds are inclusive: 4000 keeps its 4 samples and 6000 still gets 2.
  const Case cases[] = {
      {2400, 1080, 8, 2, 6000, 8},  // up to 4000 px unchanged
      {4000, 1800, 4, 2, 6000, 4},  {4800, 2160, 4, 2, 6000, 2}, {2160, 4800, 1, 2, 6000, 1},
      {4800, 2160, 4, 0, 6000, 1},  // a limit below 2 is 1
      {6000, 2700, 4, 2, 6000, 2},  {6001, 2700, 4, 2, 6000, 1}, {9600, 4320, 8, 8, 6000, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhotoCaptureSize::MsaaFor(c.width, c.height, c.remembered, c.limit, c.off), c.expected)
        << c.width << "x" << c.height << " from " << c.remembered;
  }
}

TEST_F(PhotoCaptureSizeTest, TheCoolDownFollowsTheCaptureTimeWithinItsBounds) {
  // The result is capture time x factor, held between 0 and the maximum.
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(2.5f, 1, 8), 2.5f);
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(30, 1, 8), 8);  // a permission prompt ran the clock
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(3, 0.5f, 8), 1.5f);
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(3, 0, 8), 0);
  // A negative maximum gives 0 too, so the wait can't come out below zero.
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(3, 1, -2), 0);
  EXPECT_FLOAT_EQ(PhotoCaptureSize::CooldownSeconds(-1, 1, 8), 0);
}

}  // namespace
