/*
 * Checks text formatting with .NET-style composite patterns: placeholders, alignment, standard and
 * custom number formats, default number output, and dates. A placeholder holds an argument index,
 * then an optional width after a comma and an optional format after a colon. The number tests
 * format everything while their tables are built and then compare strings. Bad patterns throw
 * std::invalid_argument instead of yielding partial text.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

using engine::Format;

TEST(FormatTest, CompositeItemsAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0}", 5), "5");
  EXPECT_EQ(Format("{0} {1} {2}", "a", true, false), "a True False");
  EXPECT_EQ(Format("{1}{0}{1}", 1, 2), "212");
  // A positive width pads on the left, a negative one on the right. The width is a minimum, so
  // longer text is never cut, as "long" in width 2 shows.
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,6:F1}]", 3.14159), "[   3.1]");
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  // The doubled braces become single ones, and the inner {0} is still replaced.
  EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(Format("{{}}"), "{}");
  // A space is allowed after the index but not before it: "{ 0}" is among the malformed patterns
  // below.
  EXPECT_EQ(Format("{0 }", 1), "1");
  // A number format has no effect on a string argument.
  EXPECT_EQ(Format("{0:F2}", std::string("text")), "text");
  EXPECT_EQ(Format("0:{0:00}   {1}: {2}", 7, "Yes", 3), "0:07   Yes: 3");
  EXPECT_EQ(Format("{0}", 'x'), "x");
}

TEST(FormatTest, NumericFormats) {
  struct Case {
    std::string expected, actual;
  };
  // The nearest double to 1.005 lies just below it, yet F2 gives 1.01, because rounding works on
  // the digits "1.005". P multiplies by 100 first, so 0.1234 becomes 12.34 and then 12.3. X
  // follows the argument's type: -1 prints 8 digits as int and 16 as long long. G3 switches to an
  // exponent for 1234.5 because its four integer digits exceed the precision. The smallest long
  // long has no positive counterpart in its type, so a plain negation would overflow.
  const Case cases[] = {
      {"3.14", Format("{0:F2}", 3.14159)},
      {"16.67", Format("{0:F2}", 16.666f)},
      {"2.68", Format("{0:F2}", 2.675f)},  // halves round away from zero on the shortest decimal form
      {"1.01", Format("{0:F2}", 1.005)},
      {"3", Format("{0:F0}", 2.5)},
      {"-3", Format("{0:F0}", -2.5)},
      {"1", Format("{0:F0}", 0.5f)},
      {"0.0", Format("{0:F1}", -0.04)},  // no minus on a rounded zero
      {"5.00", Format("{0:F}", 5)},
      {"0.000", Format("{0:F3}", 1e-4)},
      {"123.457", Format("{0:F3}", 123.4567f)},
      {"1,234,567", Format("{0:N0}", 1234567)},
      {"1,234.57", Format("{0:N2}", 1234.567)},
      {"-1,234.50", Format("{0:N2}", -1234.5)},
      {"1,000", Format("{0:N0}", 999.5)},
      {"0.50", Format("{0:N}", 0.5)},
      {"007", Format("{0:D3}", 7)},
      {"-007", Format("{0:D3}", -7)},
      {"1234", Format("{0:D}", 1234)},
      {"50 %", Format("{0:P0}", 0.5)},
      {"12.3 %", Format("{0:P1}", 0.1234f)},
      {"100.00 %", Format("{0:P}", 1)},
      {"FF", Format("{0:X2}", 255)},
      {"0A", Format("{0:X2}", 10)},
      {"ff", Format("{0:x}", 255)},
      {"FFFFFFFF", Format("{0:X}", -1)},
      {"FFFFFFFFFFFFFFFF", Format("{0:X}", -1LL)},
      {"1.23E+003", Format("{0:E2}", 1234.5)},
      {"1.23E+03", Format("{0:G3}", 1234.5)},
      {"-9223372036854775808", Format("{0}", std::numeric_limits<long long>::min())},
      {"18446744073709551615", Format("{0}", std::numeric_limits<unsigned long long>::max())},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, CustomPatterns) {
  struct Case {
    std::string expected, actual;
  };
  // In a pattern, 0 forces a digit and # shows one only if needed, so #.## turns 0.5 into ".5". A
  // comma after the last digit place divides by 1000: 12345 becomes 12. Semicolons separate the
  // positive, negative and zero forms, and the negative form brings its own sign, so -5 prints as
  // "(5)" without a minus.
  const Case cases[] = {
      {"1.5", Format("{0:0.###}", 1.5f)},
      {"2", Format("{0:0.###}", 2.0)},
      {"0.123", Format("{0:0.###}", 0.12345)},
      {"0.001", Format("{0:0.###}", 0.0005)},
      {"0", Format("{0:0.###}", 0.0004)},
      {"3.14", Format("{0:0.00}", 3.14159)},
      {"2.50", Format("{0:0.00}", 2.5f)},
      {"1.01", Format("{0:0.00}", 1.005)},
      {"1,234,567", Format("{0:#,##0}", 1234567)},
      {"-1,234", Format("{0:#,##0}", -1234.4)},
      {"0", Format("{0:#,##0}", 0)},
      {"05", Format("{0:00}", 5)},
      {"123", Format("{0:00}", 123)},
      {".5", Format("{0:#.##}", 0.5)},
      {"25.6%", Format("{0:0.0%}", 0.256)},
      {"0", Format("{0:0.##}", -0.001)},
      {"1.2", Format("{0:0.##}", 1.2f)},
      {"12k", Format("{0:0,k}", 12345)},
      {"(5)", Format("{0:0;(0)}", -5)},
      {"zero", Format("{0:0;(0);zero}", 0)},
      {"km 5.0", Format("{0:'km '0.0}", 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, ShortestRoundTripDefault) {
  struct Case {
    std::string expected, actual;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The default is the shortest text that reads back as the same value in its own type, so 0.1f
  // prints "0.1" and not its double expansion. Exponents begin at 1E+07 for float and 1E+15 for
  // double, and below 0.0001 on the small side. NaN and the infinities ignore the format given,
  // and negative zero prints without a sign.
  const Case cases[] = {
      {"1.5", Format("{0}", 1.5f)},
      {"0.1", Format("{0}", 0.1f)},
      {"0.3", Format("{0}", 0.3f)},
      {"100", Format("{0}", 100.0f)},
      {"0.1", Format("{0}", 0.1)},
      {"0.3333333333333333", Format("{0}", 1.0 / 3)},
      {"1234567", Format("{0}", 1234567.0f)},
      {"1E+07", Format("{0}", 1e7f)},
      {"1E+15", Format("{0}", 1e15)},
      {"100000000000000", Format("{0}", 1e14)},
      {"0.0001", Format("{0}", 0.0001)},
      {"1E-05", Format("{0}", 1e-5)},
      {"-2.5", Format("{0}", -2.5f)},
      {"0", Format("{0}", -0.0)},
      {"NaN", Format("{0:F2}", std::nanf(""))},
      {"Infinity", Format("{0}", inf)},
      {"-Infinity", Format("{0:N0}", -inf)},
      {"1.5", engine::ToInvariantString(1.5f)},
      {"0.1", engine::ToInvariantString(0.1)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, MalformedPatternsThrow) {
  // The patterns get one argument, so {1} fails for its index; the others break the brace, index,
  // width or format syntax.
  const char* patterns[] = {"{0", "{0}}", "}", "{a}", "{1}", "{0,}", "{0:F2", "{-1}", "{ 0}", "{0{", "text {"};
  for (const char* p : patterns) EXPECT_THROW(Format(p, 1), std::invalid_argument) << p;
  // D and X accept integers only, and an unknown format letter is rejected.
  EXPECT_THROW(Format("{0:D2}", 1.5), std::invalid_argument);
  EXPECT_THROW(Format("{0:X}", 1.5f), std::invalid_argument);
  EXPECT_THROW(Format("{0:Q}", 5), std::invalid_argument);
  // An excessive width is refused rather than padded out to millions of characters.
  EXPECT_THROW(Format("{0,9999999}", 5), std::invalid_argument);
}

TEST(FormatTest, DateTimePatterns) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March; weekday 2 is Tuesday.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  t.tm_wday = 2;
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Case matters: MM is the month and mm the minute. Quoted text and a character after a backslash
  // are copied as they are, so the y after the backslash is not read as a year.
  const Case cases[] = {
      {"yyyyMMdd", "20240305"},       {"yyyyMMdd_HHmmss", "20240305_070809"}, {"HH:mm:ss", "07:08:09"},
      {"dd.MM.yyyy", "05.03.2024"},   {"'Day' d", "Day 5"},                   {"ddd, MMM d", "Tue, Mar 5"},
      {"h tt", "7 AM"},               {"yy\\y", "24y"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FormatDateTime(t, c.pattern), c.expected) << c.pattern;
  // On the 12-hour clock 15 becomes 03 PM.
  t.tm_hour = 15;
  EXPECT_EQ(engine::FormatDateTime(t, "hh:mm tt"), "03:08 PM");
  EXPECT_THROW(engine::FormatDateTime(t, "'open"), std::invalid_argument);
}
