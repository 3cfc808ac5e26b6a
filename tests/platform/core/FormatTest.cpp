/*
 * Pins down the exact text produced by composite formatting, date formatting and integer parsing.
 * Most cases are table rows of a pattern, a value and the expected text, run through small helpers
 * that name the failing row. The central rule for floating values is that digits are cut to the
 * type's precision first and the pattern is applied to the result, so a number can be rounded
 * twice. Dates are checked against one fixed afternoon in several cultures, and malformed input
 * must either throw or give no value, depending on the function.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Culture.h"

namespace {

using engine::Culture;
using engine::Format;
using engine::FormatArg;

// One composite pattern with one argument and the text it must give.
struct Case {
  const char* pattern;
  FormatArg arg;
  const char* expected;
};

// The pattern sees a span of one argument, so a row may refer to index 0 alone.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(engine::FormatArgs(c.pattern, std::span<const FormatArg>(&c.arg, 1)), c.expected)
        << c.pattern << " -> " << c.expected;
  }
}

// Has 16 digits, one more than a double keeps by default, so its last digit shows whether the cut
// took place: 9007199254740992 becomes 9007199254740990.
constexpr double kTwoTo53 = 9007199254740992.0;
// Has 8 digits where a float keeps 7, so 16777216 turns into 16777220 when cut.
constexpr float kTwoTo24 = 16777216.0f;

TEST(FormatTest, CompositeItemsAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0}", 5), "5");
  EXPECT_EQ(Format("{0} {1} {2}", "a", true, false), "a True False");
  EXPECT_EQ(Format("{1}{0}{1}", 1, 2), "212");
  // The number after the comma is the least width: positive aligns right, negative aligns left,
  // and a longer text is kept whole, as the "long" case shows.
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,6:F1}]", 3.14159), "[   3.1]");
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  // Read from the left: a doubled brace gives a literal one, then comes the item, then a doubled
  // closing brace.
  EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(Format("{{}}"), "{}");
  EXPECT_EQ(Format("{0 }", 1), "1");
  // A text argument has no use for a numeric format, which is ignored rather than refused.
  EXPECT_EQ(Format("{0:F2}", std::string("text")), "text");
  EXPECT_EQ(Format("0:{0:00}   {1}: {2}", 7, "Yes", 3), "0:07   Yes: 3");
  EXPECT_EQ(Format("{0}", 'x'), "x");
  EXPECT_EQ(Format("+{0:F0}%", 12.5f), "+13%");
}

// The two roundings show in 2.4999998: seven digits make it 2.500000, and the pattern then rounds
// that tie up to 3, though the value itself lies below 2.5. In the same way 0.12499999 becomes
// 0.1250000 and then 0.13.
TEST(FormatTest, FloatsAreCutToSevenDigitsBeforeTheFormat) {
  ExpectAll({
      {"{0:0}", 2.4999998f, "3"},
      {"{0:0.00}", 0.12499999f, "0.13"},
      {"{0:#,0}", kTwoTo24, "16,777,220"},
      {"{0:F0}", kTwoTo24, "16777220"},
      {"{0}", kTwoTo24, "1.677722E+07"},
      {"{0:N0}", kTwoTo24 - 1, "16,777,220"},
      {"{0:F2}", 2.675f, "2.68"},
      {"{0:F3}", 123.4567f, "123.457"},
      {"{0:F10}", 0.1f, "0.1000000000"},
      {"{0:P1}", 0.256f, "25.6 %"},
      {"{0}", 2.4999998f, "2.5"},
      {"{0}", 1234567.0f, "1234567"},
      {"{0}", 1e7f, "1E+07"},
      {"{0}", 1.0000001f, "1"},
      {"{0:E}", 1234567.8f, "1.234568E+006"},
      // Wider "G" and "E" precisions see 9 digits.
      {"{0:G9}", 0.1f, "0.100000001"},
      {"{0:E10}", 0.1f, "1.0000000100E-001"},
      {"{0:G3}", 1234.5f, "1.23E+03"},
  });
}

// The literal 1.005 is stored slightly below its written value; fifteen digits restore
// 1.00500000000000, which then rounds up to 1.01. Adding 1 to 2^53 gives 2^53 again in double
// arithmetic, so that row ends in the same digits. Plain notation holds up to fifteen digits: 1e14
// is written out and 1e15 takes an exponent.
TEST(FormatTest, DoublesAreCutToFifteenDigitsBeforeTheFormat) {
  ExpectAll({
      {"{0}", 1.0 / 3, "0.333333333333333"},
      {"{0}", 0.1 + 0.2, "0.3"},
      {"{0}", kTwoTo53, "9.00719925474099E+15"},
      {"{0:F0}", kTwoTo53, "9007199254740990"},
      {"{0:N0}", kTwoTo53 + 1, "9,007,199,254,740,990"},
      {"{0:#,##0}", -kTwoTo53, "-9,007,199,254,740,990"},
      {"{0:F2}", 1.005, "1.01"},
      {"{0}", 1e14, "100000000000000"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 1e-5, "1E-05"},
      {"{0}", 123456789012345678.0, "1.23456789012346E+17"},
      {"{0:G17}", 0.1, "0.10000000000000001"},
      {"{0:E16}", 1.0 / 3, "3.3333333333333331E-001"},
  });
}

// No digits are cut here, so 2^24 keeps its final 6. Size alone does not decide on an exponent:
// 1e15 gets one, while the larger 2^53 is written out because it needs 16 digits. The case of the
// format letter carries over to the exponent sign.
TEST(FormatTest, RoundTripIsTheShortestTextThatReadsBack) {
  ExpectAll({
      {"{0:R}", kTwoTo24, "16777216"},
      {"{0:R}", 0.1f, "0.1"},
      {"{0:R}", 1.0000001f, "1.0000001"},
      {"{0:R}", 1e7f, "1E+07"},
      {"{0:R}", 1e-5f, "1E-05"},
      {"{0:R}", -2.5f, "-2.5"},
      {"{0:R}", 1.0 / 3, "0.3333333333333333"},
      {"{0:R}", 0.1 + 0.2, "0.30000000000000004"},
      {"{0:R}", kTwoTo53, "9007199254740992"},
      {"{0:R}", 1e15, "1E+15"},
      {"{0:R}", 123456789012345680.0, "1.2345678901234568E+17"},
      {"{0:r}", 1e-7, "1e-07"},
  });
  EXPECT_EQ(engine::ToInvariantString(1.5f), "1.5");
  // The invariant text follows the default format with its seven digits, not the round trip one,
  // which would give 1.0000001.
  EXPECT_EQ(engine::ToInvariantString(1.0000001f), "1");
  EXPECT_EQ(engine::ToInvariantString(0.1), "0.1");
}

// Ties go away from zero in both directions, so 2.5 gives 3 and -2.5 gives -3. The sign is decided
// after rounding: -0.001 with two decimals has nothing left but zeros and loses its minus.
TEST(FormatTest, TiesRoundAwayFromZeroAndZeroHasNoSign) {
  ExpectAll({
      {"{0:F2}", 0.125, "0.13"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", -2.5, "-3"},
      {"{0:F0}", 0.5f, "1"},
      {"{0:0}", 1.5, "2"},
      {"{0:N0}", 999.5, "1,000"},
      // Exact ties in the cut digits: the 8th digit of a float, the 16th of a double.
      {"{0:N0}", 10000005.0f, "10,000,010"},
      {"{0:F0}", 100000000000000.5, "100000000000001"},
      {"{0:F0}", -100000000000000.5, "-100000000000001"},
      {"{0:F2}", -0.001, "0.00"},
      {"{0:F1}", -0.04, "0.0"},
      {"{0:0.##}", -0.001, "0"},
      {"{0}", -0.0, "0"},
      {"{0:F1}", -0.0f, "0.0"},
      {"{0:0.0}", -0.0, "0.0"},
      {"{0:R}", -0.0, "0"},
      {"{0:E2}", -0.0, "0.00E+000"},
  });
}

// These values have no digits to lay out, so the pattern is passed over, whether standard or
// custom.
TEST(FormatTest, NotANumberAndInfinities) {
  const float inf = std::numeric_limits<float>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExpectAll({
      {"{0}", std::nanf(""), "NaN"},
      {"{0:F2}", nan, "NaN"},
      {"{0:0.##}", nan, "NaN"},
      {"{0}", inf, "Infinity"},
      {"{0:R}", -inf, "-Infinity"},
      {"{0:N0}", -static_cast<double>(inf), "-Infinity"},
  });
}

// Hexadecimal digits follow the width of the argument's type, so -1 gives eight F as an int and
// sixteen as a long long. A precision after D is a least number of digits that pads and does not
// cut, and the minus sign is not counted in it. The extreme values check that negating the
// smallest number or storing the largest unsigned one loses nothing.
TEST(FormatTest, StandardFormatsOfIntegers) {
  ExpectAll({
      {"{0:D8}", 41, "00000041"},
      {"{0:D8}", -5, "-00000005"},
      {"{0:D8}", 123456789, "123456789"},
      {"{0:D3}", 7, "007"},
      {"{0:D}", 1234, "1234"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N2}", -1234, "-1,234.00"},
      {"{0:F}", 5, "5.00"},
      {"{0:P}", 1, "100.00 %"},
      {"{0:X2}", 255, "FF"},
      {"{0:X2}", 10, "0A"},
      {"{0:x}", 255, "ff"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:X}", -1LL, "FFFFFFFFFFFFFFFF"},
      {"{0}", std::numeric_limits<long long>::min(), "-9223372036854775808"},
      {"{0}", std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
      {"{0:N0}", std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
  });
}

// Commas right after the last whole digit place scale by a thousand each: 12345 with one shows 12,
// and 2500000 with two shows 2.5. Sections are chosen after rounding, so -0.4 becomes 0 and takes
// the first section instead of the bracketed negative one. A lone # shows nothing for zero, where
// 0 would print the digit.
TEST(FormatTest, CustomPatterns) {
  ExpectAll({
      {"{0:0.###}", 1.5f, "1.5"},
      {"{0:0.###}", 2.0, "2"},
      {"{0:0.###}", 0.12345, "0.123"},
      {"{0:0.###}", 0.0005, "0.001"},
      {"{0:0.###}", 0.0004, "0"},
      {"{0:0.00}", 2.5f, "2.50"},
      {"{0:00.00}", 3.14159f, "03.14"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:#,##0}", -1234.4, "-1,234"},
      {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
      {"{0:#,##0}", 0, "0"},
      {"{0:00}", 5, "05"},
      {"{0:00}", 123, "123"},
      {"{0:#}", 0, ""},
      {"{0:#.##}", 0.5, ".5"},
      {"{0:0.0%}", 0.256, "25.6%"},
      {"{0:0,k}", 12345, "12k"},
      {"{0:0,,.0M}", 2500000, "2.5M"},
      {"{0:0;(0)}", -5, "(5)"},
      {"{0:0;(0);zero}", 0, "zero"},
      // A value that rounds to zero takes the zero section, or the first.
      {"{0:0.0;(0.0);zero}", 0.04, "zero"},
      {"{0:0.0;(0.0);zero}", -0.04f, "zero"},
      {"{0:0;(0)}", -0.4, "0"},
      {"{0:'km '0.0}", 5, "km 5.0"},
      {"{0:0\\#}", 3, "3#"},
      {"{0:\"x\"0.#\" m\"}", 2.25f, "x2.3 m"},
      // A pattern without placeholders is all literal.
      {"{0:2}", 12.34f, "2"},
  });
}

TEST(FormatTest, MalformedPatternsThrow) {
  // Apart from broken braces, the list holds an index past the single argument, a negative index,
  // a space before the index and a missing width.
  const char* patterns[] = {"{0", "{0}}", "}", "{a}", "{1}", "{0,}", "{0:F2", "{-1}", "{ 0}", "{0{", "text {"};
  for (const char* p : patterns) EXPECT_THROW(Format(p, 1), std::invalid_argument) << p;
  // The patterns here are well formed; what fails is a D or X format on a fraction, an unknown
  // format letter or a huge width.
  EXPECT_THROW(Format("{0:D2}", 1.5), std::invalid_argument);
  EXPECT_THROW(Format("{0:X}", 1.5f), std::invalid_argument);
  EXPECT_THROW(Format("{0:Q}", 5), std::invalid_argument);
  EXPECT_THROW(Format("{0,9999999}", 5), std::invalid_argument);
}

// Tuesday 2024-03-05 15:08:09, with the weekday left unset: it follows from the date.
std::tm Afternoon() {
  std::tm t{};
  // The year field counts from 1900 and the month field from 0, so 124 and 2 stand for March 2024.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 15;
  t.tm_min = 8;
  t.tm_sec = 9;
  return t;
}

// One date pattern in a culture ("" is the invariant one) and the text it gives for the afternoon.
struct DateCase {
  const char* culture;
  const char* pattern;
  const char* expected;
};

void ExpectDates(std::initializer_list<DateCase> cases) {
  for (const auto& c : cases) {
    // The result of Find is dereferenced unchecked, so a row must name a culture that has data or
    // be empty.
    const Culture& culture = *c.culture ? *Culture::Find(c.culture) : Culture::Invariant();
    EXPECT_EQ(engine::FormatDateTime(Afternoon(), c.pattern, culture), c.expected) << c.culture << " " << c.pattern;
  }
}

TEST(FormatTest, StandardDatePatternsOfEachCulture) {
  ExpectDates({
      {"", "d", "03/05/2024"},        {"", "t", "15:08"},
      {"", "T", "15:08:09"},          {"", "g", "03/05/2024 15:08"},
      {"", "G", "03/05/2024 15:08:09"},
      {"en-US", "d", "3/5/2024"},     {"en-US", "t", "3:08 PM"},
      {"en-US", "T", "3:08:09 PM"},   {"en-US", "g", "3/5/2024 3:08 PM"},
      {"en-US", "G", "3/5/2024 3:08:09 PM"},
      {"ru-RU", "d", "05.03.2024"},   {"ru-RU", "t", "15:08"},
      {"ru-RU", "T", "15:08:09"},     {"ru-RU", "g", "05.03.2024 15:08"},
      {"ru-RU", "G", "05.03.2024 15:08:09"},
  });
  std::tm morning = Afternoon();
  // Hour 0 checks that the twelve-hour clock of this culture writes midnight as 12 AM, not 0.
  morning.tm_hour = 0;
  EXPECT_EQ(engine::FormatDateTime(morning, "g", *Culture::Find("en")), "3/5/2024 12:08 AM");
  EXPECT_THROW(engine::FormatDateTime(morning, "Q"), std::invalid_argument);
}

// A single letter is read as a standard pattern, so the percent sign is needed to ask for the bare
// day: %d gives 5 where d gives 03/05/2024. The slash stands for the culture's own date separator,
// a dot in Russian. Russian month names change form beside a day number, and the culture has no AM
// or PM text, which leaves the trailing space in the last row.
TEST(FormatTest, CustomDatePatterns) {
  ExpectDates({
      {"", "yyyyMMdd_HHmmss", "20240305_150809"},
      {"", "dd.MM.yyyy", "05.03.2024"},
      {"", "'Day' d", "Day 5"},
      {"", "yy\\y", "24y"},
      {"", "%d", "5"},
      {"", "%M/%d", "3/5"},
      {"", "dddd, MMMM d", "Tuesday, March 5"},
      {"en-US", "ddd, MMM d", "Tue, Mar 5"},
      {"en-US", "hh:mm t", "03:08 P"},
      {"ru-RU", "d MMMM yyyy", "5 марта 2024"},
      {"ru-RU", "MMMM yyyy", "Март 2024"},
      {"ru-RU", "dddd, ddd, MMM", "вторник, Вт, мар"},
      {"ru-RU", "dd/MM/yy", "05.03.24"},
      {"ru-RU", "h:mm tt", "3:08 "},
  });
  EXPECT_THROW(engine::FormatDateTime(Afternoon(), "'open"), std::invalid_argument);
  EXPECT_EQ(Format("{0}_{1:yyyyMMdd_HHmmss}.{2}", "Moonlane", Afternoon(), "jpg"), "Moonlane_20240305_150809.jpg");
  // A date without a pattern gives the same text as the invariant G pattern.
  EXPECT_EQ(Format("[{0}]", Afternoon()), "[03/05/2024 15:08:09]");
}

TEST(FormatTest, TwelveHourClockShowsTwelveAtNoonAndMidnight) {
  // The pairs sit on both sides of each change: 0 and 12 both show 12, and the half of the day
  // switches between 11 and 12.
  const std::pair<int, const char*> hours[] = {
      {0, "12 AM"}, {1, "1 AM"}, {11, "11 AM"}, {12, "12 PM"}, {13, "1 PM"}, {23, "11 PM"}};
  for (const auto& [hour, shown] : hours) {
    std::tm t = Afternoon();
    t.tm_hour = hour;
    EXPECT_EQ(engine::FormatDateTime(t, "h tt", *Culture::Find("en-US")), shown) << hour;
  }
}

TEST(FormatTest, LocalDateTimeOfAnInstant) {
  // 2024-03-05 14:07:00 UTC
  constexpr int64_t instant = 1709647620;
  // One instant in three zones: Tokyo is nine hours ahead and New York, still on winter time at
  // this date, five behind, so the clock must move while the instant stays the same.
  EXPECT_EQ(engine::FormatDateTime(engine::LocalDateTime(instant, "UTC"), "yyyy-MM-dd HH:mm"), "2024-03-05 14:07");
  EXPECT_EQ(engine::FormatDateTime(engine::LocalDateTime(instant, "Asia/Tokyo"), "yyyy-MM-dd HH:mm"),
            "2024-03-05 23:07");
  EXPECT_EQ(engine::FormatDateTime(engine::LocalDateTime(instant, "America/New_York"), "yyyy-MM-dd HH:mm"),
            "2024-03-05 09:07");
  // Out of the calendar's range: the last second it can show.
  EXPECT_EQ(engine::FormatDateTime(engine::LocalDateTime(std::numeric_limits<int64_t>::max(), "UTC"), "G"),
            "12/31/9999 23:59:59");
}

TEST(FormatTest, IntegerParsing) {
  struct ParseCase {
    const char* text;
    std::optional<int64_t> expected;
  };
  // Space around the number is skipped, but one sign at most may stand directly before the digits.
  // Both ends of the 64-bit range are accepted and one step beyond gives no value instead of
  // wrapping. Grouping, fractions, exponents, hexadecimal and brackets are refused.
  const ParseCase cases[] = {
      {"42", 42},
      {"  -17\t", -17},
      {"\n\v\f\r+8 ", 8},
      {"007", 7},
      {"-0", 0},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"1,000", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"(5)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ParseInt64(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(engine::ParseInt32(" -2147483648 "), std::numeric_limits<int32_t>::min());
  // Fits in 64 bits but lies one above the 32-bit maximum, so it must be refused, not narrowed to
  // a negative number.
  EXPECT_EQ(engine::ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(engine::ParseInt32("+2147483647"), std::numeric_limits<int32_t>::max());
}

}  // namespace
