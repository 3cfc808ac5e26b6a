/*
 * Checks the data side of haptics: the built-in effects and their notes, the envelope maths,
 * pattern validation, and how a spec resolves to the effect to play. The library hands out one
 * shared pattern per effect, and specs for built-in effects share one default in the same way, so
 * several checks compare pointers and not contents. Tests that edit notes work on patterns of
 * their own, which leaves the shared ones as they were.
 */
#include "haptics/HapticLibrary.h"

#include <gtest/gtest.h>

#include "haptics/HapticEffect.h"
#include "haptics/HapticPattern.h"
#include "support/EngineTest.h"

namespace {

using Corvane::HapticEffect;
using Corvane::HapticLibrary;
using Corvane::HapticNote;
using Corvane::HapticPattern;
using Corvane::Haptics;
using Corvane::HapticSpec;
using Env = HapticNote::Envelope;

class HapticLibraryTest : public test::EngineTest {};

// Floats are compared exactly because the notes should hold the written constants, not computed
// values.
void ExpectNote(const HapticNote& note, HapticNote::NoteType type, int timeMs, float intensity, float sharpness,
                int durationMs, Env envelope) {
  EXPECT_EQ(note.type, type);
  EXPECT_EQ(note.timeMs, timeMs);
  EXPECT_EQ(note.intensity, intensity) << "exactly the float of the table's decimal";
  EXPECT_EQ(note.sharpness, sharpness);
  EXPECT_EQ(note.durationMs, durationMs);
  EXPECT_EQ(note.envelope, envelope);
}

TEST_F(HapticLibraryTest, BuiltInEffectsCarryTheirNotesInOrder) {
  using T = HapticNote::NoteType;
  auto thunder = HapticLibrary::Notes(Haptics::Effect::Thunder);
  // Stops the test on a wrong size, since the lines below index into the list.
  ASSERT_EQ(thunder.size(), 3u);
  ExpectNote(thunder[0], T::Transient, 0, 1, 0.75f, 1, Env::Flat);
  ExpectNote(thunder[1], T::Continuous, 0, 1, 0.35f, 100, Env::Decay);
  ExpectNote(thunder[2], T::Continuous, 230, 0.55f, 0.12f, 220, Env::Fall);

  auto knock = HapticLibrary::Notes(Haptics::Effect::Knock);
  ASSERT_EQ(knock.size(), 4u);
  ExpectNote(knock[3], T::Continuous, 130, 0.5f, 0.15f, 40, Env::Decay);

  // None and the two values cast from 27 and -1 act alike: no notes and the same description, so a
  // bad effect number is harmless to look up.
  const struct {
    Haptics::Effect effect;
    std::size_t notes;
    const char* description;
  } table[] = {
      {Haptics::Effect::Tick, 1, "faintest, sharpest hit: picker detents, scroll steps"},
      {Haptics::Effect::Countdown, 5, "tick, tick, tick, heavy click: race start"},
      {Haptics::Effect::Pulses, 3, "three soft pulses: notification"},
      {Haptics::Effect::ThunderFar, 1, "the roll without the crack: thunder a long way off"},
      {Haptics::Effect::None, 0, "plays nothing"},
      {static_cast<Haptics::Effect>(27), 0, "plays nothing"},
      {static_cast<Haptics::Effect>(-1), 0, "plays nothing"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.effect));
    EXPECT_EQ(HapticLibrary::Notes(row.effect).size(), row.notes);
    EXPECT_EQ(HapticLibrary::Describe(row.effect), row.description);
  }
}

// The second lookup must return the same object as the first, while different effects have
// different ids. None has no pattern at all, so callers must expect a null pointer.
TEST_F(HapticLibraryTest, PatternsAreMadeOnceAndNamedAfterTheEffect) {
  auto click = HapticLibrary::Pattern(Haptics::Effect::Click);
  ASSERT_TRUE(click);
  EXPECT_EQ(HapticLibrary::Pattern(Haptics::Effect::Click), click);
  EXPECT_EQ(click->name, "Click");
  EXPECT_EQ(click->description, "the default button press");
  EXPECT_EQ(HapticLibrary::Pattern(Haptics::Effect::ThunderFar)->name, "ThunderFar");
  EXPECT_FALSE(HapticLibrary::Pattern(Haptics::Effect::None));
  EXPECT_NE(HapticLibrary::Pattern(Haptics::Effect::Tick)->Id(), click->Id());
}

TEST_F(HapticLibraryTest, EnvelopeShapes) {
  // Decay is (1 - u)^2, so half way gives 0.25. Pulse peaks at u = 0.12 and then falls, though not
  // in a straight line, which would give about 0.51 at 0.55 instead of 0.65. Positions outside
  // 0..1 are clamped: Rise at 1.7 is 1 and Fall at -0.5 is 1. Custom without a curve and an
  // unknown envelope both count as flat.
  const struct {
    Env envelope;
    float u;
    float expected;
  } table[] = {
      {Env::Decay, 0.5f, 0.25f}, {Env::Pulse, 0.06f, 0.5f}, {Env::Pulse, 0.12f, 1},   {Env::Pulse, 0.55f, 0.65f},
      {Env::Pulse, 1, 0},        {Env::Rise, 1.7f, 1},      {Env::Fall, -0.5f, 1},    {Env::Custom, 0.3f, 1},
      {Env::Flat, 0.9f, 1},      {Env::Rise, 0.25f, 0.25f}, {static_cast<Env>(9), 0.5f, 1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.envelope) << " at " << row.u);
    EXPECT_NEAR(HapticNote::Shape(row.envelope, nullptr, row.u), row.expected, 1e-6f);
  }
  // The line climbs to 2, so at 0.25 it gives 0.5, while at 0.9 it gives 1.8 and is cut to 1.
  const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_NEAR(HapticNote::Shape(Env::Custom, &curve, 0.25f), 0.5f, 1e-5f);
  EXPECT_EQ(HapticNote::Shape(Env::Custom, &curve, 0.9f), 1) << "the curve's value is clamped";

  const HapticNote tap = HapticNote::Transient(0, 0.7f, 1);
  EXPECT_EQ(tap.LevelAt(0.9f), 0.7f) << "a transient ignores u and envelope";
  // Intensity times shape: 0.8 * 0.25 = 0.2.
  EXPECT_NEAR(HapticNote::Continuous(0, 0.8f, 0, 10, Env::Decay).LevelAt(0.5f), 0.2f, 1e-6f);
}

// The argument is the length assumed for a transient. A continuous note uses its own duration, so
// 40 ms plus a zero duration raised to 1 ms ends at 41, not at 50.
TEST_F(HapticLibraryTest, EndsAndDurations) {
  EXPECT_EQ(HapticNote::Transient(100, 1, 1).EndMs(0), 101) << "a transient lasts at least 1 ms";
  EXPECT_EQ(HapticNote::Continuous(40, 1, 1, 0, Env::Flat).EndMs(10), 41);
  EXPECT_EQ(HapticLibrary::Pattern(Haptics::Effect::Countdown)->DurationMs(10), 780);
  HapticPattern empty;
  EXPECT_EQ(empty.DurationMs(10), 0);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(HapticLibraryTest, ValidationNormalisesNotesAndWarnsAboutOverlappingShapes) {
  HapticPattern pattern;
  pattern.name = "Edited";
  // Each field is out of range on purpose: the start and sharpness are negative, the intensity is
  // above 1 and the duration is zero.
  pattern.notes = {HapticNote::Continuous(-20, 1.4f, -0.2f, 0, Env::Flat)};
  pattern.Validate();
  EXPECT_EQ(pattern.notes[0].timeMs, 0);
  EXPECT_EQ(pattern.notes[0].durationMs, 1);
  EXPECT_EQ(pattern.notes[0].intensity, 1.0f);
  EXPECT_EQ(pattern.notes[0].sharpness, 0.0f);
  // The version goes up by one with each Validate call here, as the second pattern also shows by
  // reaching 2 after two calls.
  EXPECT_EQ(pattern.Version(), 1);

  HapticPattern knock;
  knock.name = "Knock copy";
  knock.notes = HapticLibrary::Notes(Haptics::Effect::Knock);
  knock.Validate();
  EXPECT_EQ(log().Count(engine::LogType::Warning), 0) << "0..40 and 130..170 do not overlap";
  // Moves the last note from 130..170 to 30..70, which now cuts into note 1 at 0..40. The warning
  // count covers the whole test, so exactly one means that the first Validate stayed quiet.
  knock.notes[3].timeMs = 30;
  knock.Validate();
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Haptics] Knock copy: notes 1 and 3 are shaped and overlap; iOS plays only the first one's envelope."));
  EXPECT_EQ(knock.Version(), 2);
}

// A custom spec carries its own pattern and strength with no minimum interval, while a built-in
// effect resolves to a shared default, 0.03 s for Thud. Specs that would play nothing resolve to
// null, so the result must be tested before use.
TEST_F(HapticLibraryTest, SpecsResolveToWhatTheCallerAskedFor) {
  auto pattern = std::make_shared<HapticPattern>();
  auto custom = HapticSpec::Custom(pattern, 0.5f).Resolve();
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->pattern, pattern);
  EXPECT_EQ(custom->strength, 0.5f);
  EXPECT_EQ(custom->minInterval, 0.0f);
  EXPECT_FALSE(HapticSpec::None().Resolve());
  EXPECT_FALSE(HapticSpec::Global(Haptics::Effect::None).Resolve());
  auto thud = HapticSpec::Global(Haptics::Effect::Thud).Resolve();
  ASSERT_TRUE(thud);
  EXPECT_EQ(thud->pattern, HapticLibrary::Pattern(Haptics::Effect::Thud));
  EXPECT_EQ(thud->minInterval, 0.03f);
  EXPECT_EQ(HapticSpec::Global(Haptics::Effect::Thud).Resolve(), thud) << "one shared default per effect";
}

// Levels are printed with two decimals, and only continuous notes show a duration and an envelope.
// An effect without a pattern must still give a text.
TEST_F(HapticLibraryTest, DescriptionsForTools) {
  EXPECT_EQ(HapticNote::Transient(90, 0.8f, 0.6f).Describe(), "T 90 ms · 0.80 · sharp 0.60");
  EXPECT_EQ(HapticNote::Continuous(0, 0.3f, 0.2f, 30, Env::Decay).Describe(), "C 0 ms · 30 ms Decay · 0.30 · sharp 0.20");
  EXPECT_EQ(HapticEffect().Describe(), "no pattern");
  EXPECT_EQ(HapticEffect(HapticLibrary::Pattern(Haptics::Effect::Click), 0.5f, 0).Describe(), "Click × 0.50");
}

}  // namespace
