/*
 * Checks how haptic notes become vibration segments: lists of durations in milliseconds with
 * amplitudes from 0 to 255, or plain on/off times where amplitude cannot be controlled. Notes are
 * turned into pulse lengths and amplitudes, built into segments, converted to an on/off pattern if
 * needed, and finally joined in front of a repeating loop cycle. The expected values are whole
 * numbers, so rounding, floors and thresholds are as much under test as the shapes.
 */
#include "haptics/HapticWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "haptics/HapticLibrary.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"
#include "support/EngineTest.h"

namespace {

using Corvane::HapticLibrary;
using Corvane::HapticLoop;
using Corvane::HapticNote;
using Corvane::Haptics;
using Corvane::HapticWaveform;
using Tuning = HapticWaveform::Tuning;
using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

class HapticWaveformTest : public test::EngineTest {};

struct Built {
  bool any;
  Longs timings;
  Ints amplitudes;
  std::int64_t total;
};

// Bundles the output parameters so that a table row can be compared field by field.
Built BuildEffect(Haptics::Effect effect, float scale, bool amplitudeControl, const Tuning& tuning = Tuning::Default()) {
  Built b;
  b.any = HapticWaveform::Build(HapticLibrary::Pattern(effect).get(), scale, tuning, amplitudeControl, b.timings,
                                b.amplitudes, b.total);
  return b;
}

TEST_F(HapticWaveformTest, TransientLengthBlendsSoftToSharpInSinglePrecision) {
  // Length runs from 25 ms at sharpness 0 to 10 ms at 1, that is 25 - 15 * sharpness: 0.6 gives
  // 16. Halves round to the even number, so 17.5 becomes 18 but 12.5 becomes 12. With shortening
  // at 1 the level scales the length too: 10 ms * 0.1 = 1 ms, before the floor.
  const struct {
    float sharpness, level, shortens;
    int expected;
  } table[] = {
      {1, 1, 0, 10}, {0.6f, 1, 0, 16}, {0.1f, 1, 0, 24} /* 23.5 in float rounds to even */, {0, 1, 0, 25},
      {0.5f, 1, 0, 18} /* 17.5 */, {1, 0.1f, 1, 2} /* 1 ms is held at the 2 ms floor */, {0, 0.5f, 1, 12} /* 12.5 */,
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.sharpness << " at level " << row.level);
    Tuning tuning;
    tuning.levelShortensPulse = row.shortens;
    EXPECT_EQ(HapticWaveform::TransientMs(HapticNote::Transient(0, 1, row.sharpness), row.level, tuning), row.expected);
  }
  EXPECT_EQ(HapticWaveform::LongestTransientMs(Tuning::Default()), 25);
}

// With control, the level is clamped to 1 and scaled to 255: 0.8 * 255 = 204. Without it the
// result is only 0 or 255, and the switch lies between 0.3 and 0.35.
TEST_F(HapticWaveformTest, AmplitudeFollowsGammaGainAndTheFloor) {
  Tuning tuning;
  EXPECT_EQ(HapticWaveform::Amplitude(0.8f, tuning, true), 204);
  EXPECT_EQ(HapticWaveform::Amplitude(0.01f, tuning, true), 0) << "2.55 is under the floor of 4";
  EXPECT_EQ(HapticWaveform::Amplitude(1.5f, tuning, true), 255);
  EXPECT_EQ(HapticWaveform::Amplitude(0.3f, tuning, false), 0);
  EXPECT_EQ(HapticWaveform::Amplitude(0.35f, tuning, false), 255);
  tuning.gamma = 0;
  tuning.gain = 2;
  EXPECT_EQ(HapticWaveform::Amplitude(0.5f, tuning, true), 128) << "gamma 0 acts as 1, gain 2 as 1";
  // The gain is still 2 and still acts as 1, so this is 0.5^2 * 255 = 63.75, rounded to 64.
  tuning.gamma = 2;
  EXPECT_EQ(HapticWaveform::Amplitude(0.5f, tuning, true), 64);
}

TEST_F(HapticWaveformTest, BuiltInEffectsGiveTheirSegmentsOnEachTier) {
  // Scaling a Click by 0.5 halves its amplitude from 204 to 102. On the on/off tier it still gives
  // 255, because a level of 0.4 is above the threshold.
  const struct {
    Haptics::Effect effect;
    float scale;
    bool amplitudeControl;
    Longs timings;
    Ints amplitudes;
    std::int64_t total;
  } table[] = {
      {Haptics::Effect::Click, 1, true, {16}, {204}, 16},
      {Haptics::Effect::Click, 1, false, {16}, {255}, 16},
      {Haptics::Effect::Click, 0.5f, true, {16}, {102}, 16},
      {Haptics::Effect::Click, 0.5f, false, {16}, {255}, 16},
      {Haptics::Effect::DoubleClick, 1, true, {16, 74, 16}, {204, 0, 204}, 106},
      {Haptics::Effect::DoubleClick, 1, false, {16, 74, 16}, {255, 0, 255}, 106},
      {Haptics::Effect::Success, 1, true, {16, 94, 16}, {153, 0, 255}, 126},
      {Haptics::Effect::Success, 1, false, {16, 94, 16}, {255, 0, 255}, 126},
      {Haptics::Effect::Thud, 1, true, {24, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {255, 98, 88, 72, 58, 45, 34, 24, 16, 10, 5}, 70},
      {Haptics::Effect::Thud, 1, false, {25}, {255}, 25},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << Haptics::EffectName(row.effect) << " x" << row.scale
                                    << (row.amplitudeControl ? " waveform" : " on/off"));
    Built b = BuildEffect(row.effect, row.scale, row.amplitudeControl);
    EXPECT_TRUE(b.any);
    EXPECT_EQ(b.timings, row.timings);
    EXPECT_EQ(b.amplitudes, row.amplitudes);
    EXPECT_EQ(b.total, row.total);
  }
}

TEST_F(HapticWaveformTest, BuildEdgeCases) {
  // The outputs start with stale values, to show that a build that returns false still clears
  // them.
  Longs timings{1};
  Ints amplitudes{1};
  std::int64_t total = 7;
  const Tuning tuning;
  EXPECT_FALSE(HapticWaveform::Build(HapticLibrary::Pattern(Haptics::Effect::Click).get(), 0, tuning, true, timings,
                                     amplitudes, total));
  EXPECT_TRUE(timings.empty());
  EXPECT_TRUE(amplitudes.empty());
  EXPECT_EQ(total, 0);
  EXPECT_FALSE(HapticWaveform::Build(nullptr, 1, tuning, true, timings, amplitudes, total));

  const HapticNote late[] = {HapticNote::Transient(100, 1, 1)};
  ASSERT_TRUE(HapticWaveform::Build(late, 1, tuning, true, timings, amplitudes, total));
  EXPECT_EQ(timings, (Longs{100, 10}));
  EXPECT_EQ(amplitudes, (Ints{0, 255})) << "leading silence delays the first pulse";

  // The stronger level gives 0.9 * 255 = 229.5, rounded to 230; a clamped sum would have given
  // 255.
  const HapticNote both[] = {HapticNote::Transient(0, 0.5f, 1), HapticNote::Transient(0, 0.9f, 1)};
  ASSERT_TRUE(HapticWaveform::Build(both, 1, tuning, true, timings, amplitudes, total));
  EXPECT_EQ(timings, (Longs{10}));
  EXPECT_EQ(amplitudes, (Ints{230})) << "the strongest note wins, notes never add";

  const HapticNote shortShape[] = {HapticNote::Continuous(0, 1, 0, 3, HapticNote::Envelope::Fall)};
  ASSERT_TRUE(HapticWaveform::Build(shortShape, 1, tuning, true, timings, amplitudes, total));
  EXPECT_EQ(timings, (Longs{3})) << "no 5 ms steps inside a 3 ms note";

  // There is a note, but its amplitude falls under the floor, so nothing is left to play and the
  // build returns false.
  const HapticNote faint[] = {HapticNote::Transient(0, 0.01f, 1)};
  EXPECT_FALSE(HapticWaveform::Build(faint, 1, tuning, true, timings, amplitudes, total));
}

// Entries alternate off, on, off, on, so a pattern that vibrates at once needs a leading 0.
// Segments with different non-zero amplitudes both count as on: 10 and 20 become 30.
TEST_F(HapticWaveformTest, OnOffPatternsStartWithAnOffTime) {
  Longs pattern;
  Built doubleClick = BuildEffect(Haptics::Effect::DoubleClick, 1, false);
  HapticWaveform::ToOnOffPattern(doubleClick.timings, doubleClick.amplitudes, pattern);
  EXPECT_EQ(pattern, (Longs{0, 16, 74, 16}));
  Built thud = BuildEffect(Haptics::Effect::Thud, 1, false);
  HapticWaveform::ToOnOffPattern(thud.timings, thud.amplitudes, pattern);
  EXPECT_EQ(pattern, (Longs{0, 25}));
  HapticWaveform::ToOnOffPattern(Longs{5, 10, 20}, Ints{0, 100, 200}, pattern);
  EXPECT_EQ(pattern, (Longs{5, 30})) << "neighbouring on segments merge";
}

TEST_F(HapticWaveformTest, LoopPeriods) {
  // On and off add up to the rounded period: 1000 / 20.16 gives 50 = 18 + 32. At 100 Hz the period
  // would be 10 ms, but 2 on and 12 off are kept, so the loop runs slower than asked. At 0.5 Hz
  // the period stops at 1000 ms, as for 1 Hz. Without amplitude control the on time is shorter for
  // the same sharpness, 12 ms instead of 18.
  const struct {
    HapticLoop loop;
    float hz;
    bool amplitudeControl;
    std::int64_t on, off;
    std::int32_t amplitude;
  } table[] = {
      {{0.5f, 0.5f, 20}, 8 * std::exp2(16.0f / 12.0f), true, 18, 32, 128},
      {{0.5f, 1, 100}, 100, true, 2, 12, 128},
      {{0.5f, 1, 0.5f}, 0.5f, true, 10, 990, 128},
      {{0.5f, 0.5f, 10}, 10, false, 12, 88, 100},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.hz);
    std::int64_t on = 0, off = 0;
    std::int32_t amplitude = 0;
    HapticWaveform::LoopPeriod(row.loop, row.hz, Tuning::Default(), row.amplitudeControl, on, off, amplitude);
    EXPECT_EQ(on, row.on);
    EXPECT_EQ(off, row.off);
    EXPECT_EQ(amplitude, row.amplitude);
  }
}

// The loop cycle is added after the one-shot with its off time first, which keeps a gap before the
// first loop pulse. The repeat index points at that off entry, so the one-shot plays once and only
// the cycle repeats.
TEST_F(HapticWaveformTest, OneShotsAreSplicedInFrontOfTheLoopCycle) {
  std::int32_t repeat = 0;
  EXPECT_EQ(HapticWaveform::CompositeLegacy(Longs{0, 16, 74, 16}, 18, 32, repeat), (Longs{0, 16, 74, 16, 32, 18}));
  EXPECT_EQ(repeat, 4);
  // This one-shot ends on an off time, so a zero-length on entry is added. Without it the loop's
  // 32 ms off time would land in an on slot and the whole cycle would be inverted.
  EXPECT_EQ(HapticWaveform::CompositeLegacy(Longs{0, 16, 74}, 18, 32, repeat), (Longs{0, 16, 74, 0, 32, 18}));
  EXPECT_EQ(repeat, 4);

  Longs timings;
  Ints amplitudes;
  // With amplitudes no such padding is needed: each segment states its own level, and the cycle
  // starts at index 3, straight after the three one-shot segments.
  HapticWaveform::Composite(Longs{16, 74, 16}, Ints{204, 0, 204}, 18, 32, 128, timings, amplitudes, repeat);
  EXPECT_EQ(timings, (Longs{16, 74, 16, 32, 18}));
  EXPECT_EQ(amplitudes, (Ints{204, 0, 204, 0, 128}));
  EXPECT_EQ(repeat, 3);
}

}  // namespace
