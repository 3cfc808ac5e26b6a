/*
 * Checks how player text is made fit to show: cleaned and cut to a limit, then censored, with
 * escaping for rich text tested on its own. The cleaning table feeds UTF-8, while the surrogate
 * test uses the UTF-16 overload, where a lone half can be written directly. Display text comes
 * back unescaped, so text bound for a rich text field needs the escaping step as well.
 */
#include "community/UserText.h"

#include <string>

#include "community/TextFilter.h"
#include "support/EngineTest.h"

namespace {

using Censorship::TextFilter;
using Censorship::UserText;

class UserTextTest : public test::EngineTest {};

// The limit counts UTF-16 units: an emoji takes two, so after 12 letters it ends exactly at 14,
// while after 13 it would reach 15 and is dropped whole.
struct CleanCase {
  const char* text;
  int maxLength;
  const char* cleaned;
};

TEST_F(UserTextTest, Clean) {
  const CleanCase cases[] = {
      {"  a \t b  ", 14, "a b"},
      {"abcdefghijklmno", 14, "abcdefghijklmn"},                   // 15 cut to 14
      {"abcdefghijklm\xF0\x9F\x98\x80", 14, "abcdefghijklm"},      // the emoji would cross the limit
      {"abcdefghijkl\xF0\x9F\x98\x80", 14, "abcdefghijkl\xF0\x9F\x98\x80"},
      {"abcdefghijkl \xF0\x9F\x98\x80", 14, "abcdefghijkl"},       // never ends with a space
      {"abcdefghijklm x", 14, "abcdefghijklm"},
      {"a\x01\x02" "b", 14, "a b"},                                 // control characters are spaces
      {"a\xE2\x80\x8B" "b\xE2\x80\x8E", 14, "ab"},                  // format characters go
      {"e\xCC\x81\xCC\x81\xCC\x81\xCC\x81!", 14, "e\xCC\x81\xCC\x81!"},  // at most two stacked marks
      {"e\xCC\x81\xCC\x81 \xCC\x81x", 14, "e\xCC\x81\xCC\x81 x"},  // a space does not reset the count
      {"e\xCC\x81\xCC\x81" "a\xCC\x81", 14, "e\xCC\x81\xCC\x81" "a\xCC\x81"},
      {"\xE0\xA4\x95\xE0\xA4\xBE", 14, "\xE0\xA4\x95\xE0\xA4\xBE"},  // spacing marks are kept
      {"   ", 14, ""},
      {"", 14, ""},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UserText::Clean(std::string(c.text), c.maxLength), c.cleaned) << c.text;
}

TEST_F(UserTextTest, CleanDropsLoneSurrogates) {
  const std::u16string text = {u'a', 0xD83D, u'b', 0xDE00, u'c', 0xD83D, 0xDE00};
  EXPECT_EQ(UserText::Clean(std::u16string_view(text), 14), (std::u16string{u'a', u'b', u'c', 0xD83D, 0xDE00}));
  // Without the lone halves five units remain; the pair would be units 4 and 5, so a limit of 4
  // keeps three letters rather than half a pair.
  EXPECT_EQ(UserText::Clean(std::u16string_view(text), 4), u"abc");
}

TEST_F(UserTextTest, ForDisplayCleansThenCensors) {
  TextFilter::SetRuleSource([](std::string_view name) {
    return name == "ban words en" ? std::vector<std::string>{"darn"} : std::vector<std::string>{};
  });
  EXPECT_EQ(UserText::ForDisplay("  darn\t\tit  ", 120), "d*** it");
  // The cut to 9 comes first and leaves "well darn", so the filter then meets the listed word.
  EXPECT_EQ(UserText::ForDisplay("well darnation", 9), "well d***");
  EXPECT_EQ(UserText::ForDisplay("hi <b>", 120), "hi <b>");
  EXPECT_EQ(UserText::ForDisplay("", 120), "");
}

TEST_F(UserTextTest, EscapeRichText) {
  EXPECT_EQ(UserText::EscapeRichText("a<b>"), "a<noparse><</noparse>b>");
  EXPECT_EQ(UserText::EscapeRichText("<<"), "<noparse><</noparse><noparse><</noparse>");
  EXPECT_EQ(UserText::EscapeRichText("plain > text"), "plain > text");
  EXPECT_EQ(UserText::EscapeRichText(""), "");
}

}  // namespace
