/*
 * Compiles expressions through Regex::Compile and runs Find and ReplaceAll on UTF-16 text,
 * covering case folding, syntax errors, runaway backtracking and group references.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::text::Regex;

TEST(RegexTest, FindsAnywhereAndHonoursTheCaseFlag) {
  auto plain = Regex::Compile(u"adreno \\d+");
  // The second argument receives error text and may be null; the third turns on case folding.
  auto folded = Regex::Compile(u"adreno \\d+", nullptr, true);
  ASSERT_TRUE(plain && folded);
  EXPECT_TRUE(plain->Find(u"Qualcomm adreno 640"));
  EXPECT_FALSE(plain->Find(u"Adreno 640"));
  EXPECT_TRUE(folded->Find(u"ADRENO 640"));
  EXPECT_FALSE(folded->Find(u""));
  EXPECT_TRUE(plain->Find(u"adreno 7")) << "the shared matcher starts over for every text";
}

TEST(RegexTest, ABadExpressionSaysWhyAndWhere) {
  std::string error;
  EXPECT_EQ(Regex::Compile(u"ab(c", &error), nullptr);
  EXPECT_NE(error.find("U_REGEX_MISMATCHED_PAREN"), std::string::npos) << error;
  EXPECT_NE(error.find("at offset"), std::string::npos) << error;
  EXPECT_EQ(Regex::Compile(u"[z-a]"), nullptr) << "no error text asked for";
}

TEST(RegexTest, HostileBacktrackingStopsAtTheLimitAndFindsNothing) {
  auto nested = Regex::Compile(u"(x+x+)+y");
  ASSERT_TRUE(nested);
  // Forty x with no y can be split between the nested repeats in exponentially many ways, which
  // drives the matcher to its limit.
  const std::u16string hostile(40, u'x');
  EXPECT_FALSE(nested->Find(hostile));
  EXPECT_EQ(nested->ReplaceAll(hostile, u""), std::nullopt) << "the limit, not a clean miss";
  EXPECT_TRUE(nested->Find(u"xxy")) << "the matcher still works after hitting the limit";
}

TEST(RegexTest, ReplaceAllRewritesEveryMatch) {
  auto tags = Regex::Compile(u"<[^\\n]*?>");
  ASSERT_TRUE(tags);
  EXPECT_EQ(tags->ReplaceAll(u"<b>fast</b> car", u""), u"fast car");
  // A text without a match comes back unchanged, unlike the nullopt given at the limit.
  EXPECT_EQ(tags->ReplaceAll(u"no tags", u"x"), u"no tags");
  auto words = Regex::Compile(u"(\\w+)@");
  EXPECT_EQ(words->ReplaceAll(u"a@ b@", u"[$1]"), u"[a] [b]");
}

}  // namespace
