/*
 * Converts between UTF-8 and UTF-16 in both directions, checking well-formed text and the U+FFFD
 * that stands in for malformed input.
 */
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::text::ToUtf16;
using engine::text::ToUtf8;

TEST(Utf16Test, DecodesWellFormedTextAndReplacesEveryBadSequence) {
  // A truncated but valid prefix gives one U+FFFD, while the three bytes of an encoded surrogate
  // give three.
  const struct {
    std::string utf8;
    std::u16string utf16;
    const char* what;
  } cases[] = {
      {"", u"", "empty"},
      {"Racer 7", u"Racer 7", "ASCII"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", u"\u041F\u0440\u0438", "two-byte Cyrillic"},
      {"\xE2\x82\xAC", u"\u20AC", "three bytes"},
      {"\xF0\x9F\x9A\x97!", u"\U0001F697!", "four bytes become a surrogate pair"},
      {"a\xFF" "b", u"a\uFFFD" "b", "a byte that starts nothing"},
      {"\xC0\xAF", u"\uFFFD\uFFFD", "overlong form"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "an encoded surrogate"},
      {"\xE2\x82", u"\uFFFD", "cut short at the end"},
      {"\xE2\x82" "a\xD0\x9F", u"\uFFFD" "a\u041F", "cut short, then well formed again"},
  };
  // The buffer starts dirty and carries over from case to case, so the overload must replace its
  // content, not append.
  std::u16string reused = u"left over";
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.what;
    engine::text::ToUtf16(c.utf8, reused);
    EXPECT_EQ(reused, c.utf16) << c.what << " (reused buffer)";
  }
}

TEST(Utf16Test, EncodesBackAndReplacesLoneSurrogates) {
  for (std::string text : {"", "plain", "\xD0\x9F\xD1\x80\xD0\xB8", "\xF0\x9F\x9A\x97 x \xE2\x82\xAC"})
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  // The literal is split because a hex escape would otherwise take the b as another digit.
  EXPECT_EQ(ToUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
}

}  // namespace
