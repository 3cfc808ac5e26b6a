#include "race/LN_RaceStats.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/DeviceInfo.h"
#include "support/EngineTest.h"

namespace {

class RaceStatsTest : public test::EngineTest {
 protected:
  /// `seconds` whole seconds, the first `slowSeconds` at 16 frames, the rest at 64 (frame
  /// lengths a float holds exactly, so each second closes on its last frame).
  static LN_RaceStats::Result Race(int seconds, int slowSeconds) {
    LN_RaceStats::Begin();
    for (int s = 0; s < seconds; ++s) {
      int n = s < slowSeconds ? 16 : 64;
      for (int i = 0; i < n; ++i) LN_RaceStats::Tick(1.0f / static_cast<float>(n));
    }
    LN_RaceStats::Stop();
    return LN_RaceStats::GetResult();
  }
};

TEST_F(RaceStatsTest, ShortRaceStoresOneSecondAtStop) {
  LN_RaceStats::Begin();
  for (int i = 0; i < 30; ++i) LN_RaceStats::Tick(0.02f);  // 0.6 s, 30 frames
  LN_RaceStats::Stop();
  auto r = LN_RaceStats::GetResult();
  EXPECT_EQ(r.sampledSeconds, 1);
  EXPECT_FLOAT_EQ(r.medianFps, 50);
  EXPECT_FLOAT_EQ(r.meanFps, 50);
}

TEST_F(RaceStatsTest, LowFigureAveragesTheWorstPercentRoundedHalfToEven) {
  struct Case {
    int seconds, slow;
    float low;
  };
  // k = 6 of 600 s; round(1.2) = 1 of 120 s; round(2.5) = 2 of 250 s, so one slow second of
  // 250 averages with a fast one.
  for (Case c : {Case{600, 6, 16}, Case{600, 3, 40}, Case{120, 1, 16}, Case{250, 2, 16}, Case{250, 1, 40}}) {
    auto r = Race(c.seconds, c.slow);
    EXPECT_EQ(r.sampledSeconds, c.seconds);
    EXPECT_FLOAT_EQ(r.lowFps, c.low) << c.seconds << " " << c.slow;
    EXPECT_EQ(r.jankSeconds, c.slow);
    EXPECT_FLOAT_EQ(r.medianFps, 64);
  }
  EXPECT_EQ(Race(1000, 0).sampledSeconds, 900);  // later seconds are not stored
}

TEST_F(RaceStatsTest, HitchesAndPausesDropThePartialSecond) {
  LN_RaceStats::Begin();
  for (int i = 0; i < 30; ++i) LN_RaceStats::Tick(0.02f);
  LN_RaceStats::Tick(1.5f);  // a hitch: not counted
  for (int i = 0; i < 30; ++i) LN_RaceStats::Tick(0.02f);
  LN_RaceStats::Interrupt();
  for (int i = 0; i < 51; ++i) LN_RaceStats::Tick(0.02f);
  LN_RaceStats::Stop();
  auto r = LN_RaceStats::GetResult();
  EXPECT_EQ(r.sampledSeconds, 1);
  EXPECT_FLOAT_EQ(r.meanFps, 50);  // 111 frames in 2.22 s; the hitch is in neither
}

TEST_F(RaceStatsTest, NoSecondsReportTheTargetRate) {
  struct Case {
    int target;
    unsigned num, den;
    int expected;
  };
  for (Case c : {Case{30, 60, 1, 30}, Case{-1, 120000, 1001, 120}, Case{-1, 0, 1, 60}}) {
    engine::Application::SetTargetFrameRate(c.target);
    engine::render::DeviceInfo::SetRefreshRate(c.num, c.den);
    EXPECT_EQ(LN_RaceStats::TargetFps(), c.expected);
    LN_RaceStats::Begin();
    LN_RaceStats::Stop();
    EXPECT_FLOAT_EQ(LN_RaceStats::GetResult().meanFps, static_cast<float>(c.expected));
  }
  engine::render::DeviceInfo::SetDeviceModel("");
  EXPECT_EQ(LN_RaceStats::ModelName(), "unknown");
  EXPECT_FLOAT_EQ(LN_RaceStats::Round(59.95f), 60.0f);
  EXPECT_FLOAT_EQ(LN_RaceStats::Round(0.25f), 0.2f);
}

}  // namespace
