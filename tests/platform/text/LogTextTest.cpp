/*
 * Feeds EscapeForLog text holding line breaks, control bytes, bidirectional marks and malformed
 * UTF-8 and compares the escaped result with literals, then checks how the size limit trims it.
 */
#include "engine/text/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::text::EscapeForLog;

TEST(LogTextTest, PrintableTextStaysAndWhatCouldForgeOrHideALineIsShown) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Ghost Rider", "Ghost Rider"},
      {"Пилот 42 <b>", "Пилот 42 <b>"},
      {"a\nForged master-only calls taken: 0 of 99.", "a\\nForged master-only calls taken: 0 of 99."},
      {"x\r\ty", "x\\r\\ty"},
      {"c:\\n", "c:\\\\n"},
      {"\x1b[2Jgone", "\\x1b[2Jgone"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"line\u2028next\u2029", "line\\u2028next\\u2029"},
      {"\u202Eevil", "\\u202eevil"},
      {"\xc2\x85", "\\u0085"},
      {"bad\xff\xfe", "bad\\xff\\xfe"},
      {"\xc0\xaf", "\\xc0\\xaf"},          // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a lone surrogate
      {"cut\xe2\x82", "cut\\xe2\\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeForLog(c.in), c.out) << c.in;
}

TEST(LogTextTest, LongTextIsCutAtACharacterWithinTheLimit) {
  EXPECT_EQ(EscapeForLog(std::string(10, 'W'), 10), std::string(10, 'W'));
  // The dots count towards the limit: seven letters and three dots make ten.
  EXPECT_EQ(EscapeForLog(std::string(11, 'W'), 10), "WWWWWWW...");
  // Never half a character or half an escape.
  EXPECT_EQ(EscapeForLog("ab\u00e9\u00e9\u00e9", 7), "ab\u00e9...");
  // Three letters, a two-character escape and three dots fill the eight exactly.
  EXPECT_EQ(EscapeForLog("abc\ndefgh", 8), "abc\\n...");
  // With seven, one place is left after abc, too little for the escape, so it is dropped whole.
  EXPECT_EQ(EscapeForLog("abc\ndefgh", 7), "abc...");
  const std::string huge = EscapeForLog(std::string(100000, '\n'));
  EXPECT_LE(huge.size(), engine::text::LogTextLimit);
  EXPECT_EQ(huge.substr(huge.size() - 3), "...");
}

}  // namespace
