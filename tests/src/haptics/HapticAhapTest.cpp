/*
 * Checks the AHAP JSON, Apple's Core Haptics pattern format, that is built from haptic notes.
 * Library patterns, hand-made notes and pulse trains go through the builder, and the result is
 * compared as exact text or searched for fragments, so number formatting and key order are part of
 * what is tested. One builder string is reused by the calls of a test, which also shows that text
 * from an earlier call does not leak into the next result.
 */
#include "haptics/HapticAhap.h"

#include <gtest/gtest.h>

#include <string>

#include "haptics/HapticLibrary.h"
#include "haptics/HapticPattern.h"
#include "support/EngineTest.h"

namespace {

using Corvane::HapticAhap;
using Corvane::HapticLibrary;
using Corvane::HapticNote;
using Corvane::Haptics;
using Env = HapticNote::Envelope;
using Tuning = HapticAhap::Tuning;

class HapticAhapTest : public test::EngineTest {
 protected:
  // The pattern pointer returned by the library lives until the full expression ends, so the raw
  // pointer stays valid during the build.
  std::string Build(Haptics::Effect effect, float strength = 1) {
    return HapticAhap::Build(HapticLibrary::Pattern(effect).get(), strength, Tuning::Default(), builder);
  }
  // Starts dirty, so a build that appended without clearing would fail the exact comparisons.
  std::string builder = "left over";
};

// Takes the numbers as text, so a test pins how each is printed: "0" and not "0.0".
std::string Transient(const char* time, const char* intensity, const char* sharpness) {
  return std::string(R"({"Event":{"Time":)") + time + R"(,"EventType":"HapticTransient","EventParameters":[)" +
         R"({"ParameterID":"HapticIntensity","ParameterValue":)" + intensity + "}," +
         R"({"ParameterID":"HapticSharpness","ParameterValue":)" + sharpness + "}]}}";
}

TEST_F(HapticAhapTest, APatternBecomesEventsAndIntensityCurves) {
  EXPECT_EQ(Build(Haptics::Effect::Click), R"({"Version":1.0,"Pattern":[)" + Transient("0", "0.875", "0.72") + "]}");
  // The builder is bound by reference and compared only after the call has returned, so it is the
  // refilled text that is checked.
  EXPECT_EQ(builder, Build(Haptics::Effect::Click)) << "the text is left in the builder too";

  // The 80 ms decay is sampled at 8 points, 80 / 7 ms apart. The second is at 0.011 s with (6/7)^2
  // = 0.735. The closing point 1 ms after the end sets the control back to 1; this control acts on
  // the whole pattern, so later events would otherwise stay muted.
  const std::string thud = std::string(R"({"Version":1.0,"Pattern":[)") + Transient("0", "1", "0.12") +
                           R"(,{"Event":{"Time":0,"EventType":"HapticContinuous","EventDuration":0.08,"EventParameters":[)"
                           R"({"ParameterID":"HapticIntensity","ParameterValue":0.875},)"
                           R"({"ParameterID":"HapticSharpness","ParameterValue":0.12}]}})"
                           R"(,{"ParameterCurve":{"ParameterID":"HapticIntensityControl","Time":0,"ParameterCurveControlPoints":[)"
                           R"({"Time":0,"ParameterValue":1},{"Time":0.011,"ParameterValue":0.735},)"
                           R"({"Time":0.023,"ParameterValue":0.51},{"Time":0.034,"ParameterValue":0.327},)"
                           R"({"Time":0.046,"ParameterValue":0.184},{"Time":0.057,"ParameterValue":0.082},)"
                           R"({"Time":0.069,"ParameterValue":0.02},{"Time":0.08,"ParameterValue":0},)"
                           R"({"Time":0.081,"ParameterValue":1}]}}]})";
  EXPECT_EQ(Build(Haptics::Effect::Thud), thud);
}

TEST_F(HapticAhapTest, NothingToWriteGivesTheEmptyString) {
  EXPECT_EQ(Build(Haptics::Effect::Click, 0), "");
  EXPECT_EQ(HapticAhap::Build(nullptr, 1, Tuning::Default(), builder), "");
  EXPECT_EQ(builder, "");
  Corvane::HapticPattern silent;
  // The list is not empty, but both notes have zero intensity and so yield no event.
  silent.notes = {HapticNote::Transient(0, 0, 1), HapticNote::Continuous(10, 0, 1, 50, Env::Decay)};
  // The earlier calls already cleared the builder, so it is dirtied again to make the check below
  // mean something.
  builder = "x";
  EXPECT_EQ(HapticAhap::Build(&silent, 1, Tuning::Default(), builder), "");
  EXPECT_EQ(builder, "") << "cleared when no event was written";
}

TEST_F(HapticAhapTest, LevelsSharpnessAndCurves) {
  const Tuning tuning;
  EXPECT_FLOAT_EQ(HapticAhap::Level(0.01f, tuning, true), 0.25f) << "a faint note sounds at the floor";
  // Zero stays silent; the floor lifts only levels above it.
  EXPECT_EQ(HapticAhap::Level(0, tuning, true), 0);
  EXPECT_EQ(HapticAhap::Sharpness(1, tuning), 1);

  // A 5 ms note is stretched to 20 ms, and its curve shrinks to the start, the end and the closing
  // point.
  const HapticNote shortNote[] = {HapticNote::Continuous(0, 1, 0.5f, 5, Env::Fall)};
  const std::string text = HapticAhap::Build(shortNote, 1, tuning, builder);
  EXPECT_NE(text.find(R"("EventDuration":0.02,)"), std::string::npos);
  EXPECT_NE(text.find(R"([{"Time":0,"ParameterValue":1},{"Time":0.02,"ParameterValue":0},{"Time":0.021,"ParameterValue":1}])"),
            std::string::npos)
      << text;

  const HapticNote longNote[] = {HapticNote::Continuous(0, 1, 0.5f, 400, Env::Rise)};
  const std::string rise = HapticAhap::Build(longNote, 1, tuning, builder);
  std::size_t points = 0;
  // Counting starts at the control points because the event objects before them contain the same
  // text.
  for (std::size_t at = rise.find(R"({"Time":)", rise.find("ParameterCurveControlPoints")); at != std::string::npos;
       at = rise.find(R"({"Time":)", at + 1))
    ++points;
  EXPECT_EQ(points, 16u) << "15 points plus the closing one";

  // The second note starts at 50 ms, while the first curve runs to 100 ms and closes at 101 ms.
  // The second curve is pushed back to 102 ms so that the two never overlap.
  const HapticNote overlapping[] = {HapticNote::Continuous(0, 1, 0.5f, 100, Env::Fall),
                                    HapticNote::Continuous(50, 1, 0.5f, 100, Env::Fall)};
  const std::string both = HapticAhap::Build(overlapping, 1, tuning, builder);
  EXPECT_NE(both.find(R"("ParameterID":"HapticIntensityControl","Time":0.102,)"), std::string::npos) << both;
}

// A train holds whole periods only. At 12 Hz the last of 12 pulses is at 11 / 12 = 0.9167 s and
// the train ends at 1 s. At 2.5 Hz two periods of 0.4 s end at 0.8 s, so repeating from that end
// keeps the pulses evenly spaced.
TEST_F(HapticAhapTest, PulseTrainsAndFallbackStyles) {
  float end = 0;
  const std::string twelve = HapticAhap::BuildPulseTrain(12, builder, end);
  EXPECT_FLOAT_EQ(end, 1);
  EXPECT_NE(twelve.find(R"({"Event":{"Time":0.0833,)"), std::string::npos);
  EXPECT_NE(twelve.find(R"({"Event":{"Time":0.9167,)"), std::string::npos);
  const std::string slow = HapticAhap::BuildPulseTrain(2.5f, builder, end);
  EXPECT_FLOAT_EQ(end, 0.8f);
  EXPECT_EQ(slow, R"({"Version":1.0,"Pattern":[)" + Transient("0", "1", "0.5") + "," + Transient("0.4", "1", "0.5") + "]}");

  float intensity = -1;
  EXPECT_EQ(HapticAhap::FallbackStyle(HapticLibrary::Pattern(Haptics::Effect::Rumble).get(), 1, Tuning::Default(), intensity), 3);
  EXPECT_NEAR(intensity, 0.807f, 0.001f);
  EXPECT_EQ(HapticAhap::FallbackStyle(HapticLibrary::Pattern(Haptics::Effect::Tick).get(), 1, Tuning::Default(), intensity), 4);
  EXPECT_EQ(HapticAhap::FallbackStyle(HapticLibrary::Pattern(Haptics::Effect::Click).get(), 1, Tuning::Default(), intensity), 4);
  // A missing pattern still gets a style, and the intensity is overwritten with 0 instead of
  // keeping what an earlier call wrote.
  EXPECT_EQ(HapticAhap::FallbackStyle(nullptr, 1, Tuning::Default(), intensity), 1);
  EXPECT_EQ(intensity, 0);
}

}  // namespace
