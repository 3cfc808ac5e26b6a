#include "community/TextFilter.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include <unicode/utf16.h>

#include "community/TextFilterChars.h"
#include "community/TextFilterRules.h"
#include "community/TextFilterScanner.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Reset.h"
#include "support/EngineTest.h"

namespace {

using Censorship::TextFilter;
using Lists = std::map<std::string, std::vector<std::string>>;

// Every list the filter asks for is present (empty unless given), so tests see only their own rules.
void UseLists(Lists lists) {
  TextFilter::SetRuleSource([lists = std::move(lists)](std::string_view name) {
    const auto it = lists.find(std::string(name));
    return it == lists.end() ? std::vector<std::string>{} : it->second;
  });
}

class TextFilterTest : public test::EngineTest {};

struct CheckCase {
  const char* text;
  bool found;
};

TEST_F(TextFilterTest, FindsDarnInItsDisguises) {
  UseLists({{"ban words en", {"darn", "= a i on"}}});
  const CheckCase cases[] = {
      {"darn", true},
      {"DARN", true},
      {"dárn", true},
      {"ｄａｒｎ", true},          // full-width
      {"d'arn", true},             // apostrophes do not end a word
      {"d\u2019arn", true},
      {"d\u0430rn", true},         // Cyrillic а read as Latin a
      {"d4rn", true},              // digit look-alike
      {"d\u0301a\u0308rn", true},  // combining marks
      {"da\u200Brn", true},        // zero-width space is a format character
      {"daaarn", true},            // stretched
      {"DAAARRRNNN", true},
      {"daarn", false},            // a doubled letter is not stretched away
      {"d.a.r.n", true},           // punctuated chunk
      {"d-a-r-n", true},
      {"da\xF0\x9F\x98\x80rn", true},  // an emoji splits the word like punctuation
      {"d a r n", true},           // spaced out
      {"d  a\tr n!", true},
      {"dar n", true},             // lone consonant joined to its neighbour
      {"dar e", false},            // a vowel is not joined
      {"darn it", true},
      {"no darn", true},
      {"darned", false},           // an exact entry is not a prefix
      {"undarn", false},
      {"hello there", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
}

TEST_F(TextFilterTest, SpacedOutSpellingsJoinFromEitherSideWithinTheLengthLimits) {
  const std::vector<std::string> words = {"darn", "adorn", "bcdfghjklmnp", "qrstvwxyzaeio"};
  UseLists({{"ban words en", words}});
  TextFilter::Rules rules;
  for (const auto& word : words) rules.Add(Censorship::ToUtf16(word));
  rules.Finish();
  TextFilter::Scanner scanner;
  const CheckCase cases[] = {
      {"d arn", true},   // a lone consonant before the rest of the word
      {"dar n", true},   // and after it
      {"da rn", true},   // two-letter pieces, the first starting the join
      {"d ar n", true},
      {"ador n", true},
      {"a dorn", false},  // a lone vowel is no split word
      {"ad orn", false},  // a piece of three letters is neither spelt out nor lone
      {"ado rn", false},
      {"a do rn", true},
      {"b c d f g h j k l m n p", true},     // twelve pieces join
      {"q r s t v w x y z a e i o", false},  // thirteen do not
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
    // The full scan on its own, without the quick test in front of it.
    EXPECT_EQ(scanner.Run(rules, Censorship::ToUtf16(c.text), nullptr, false), c.found) << c.text;
  }
}

TEST_F(TextFilterTest, DigitsOnlyNeverMatchAWord) {
  UseLists({{"ban words en", {"leet", "1337"}}});
  EXPECT_FALSE(TextFilter::Check("1337"));
  EXPECT_TRUE(TextFilter::Check("l337"));
  EXPECT_TRUE(TextFilter::Check("1eet"));  // 1 reads as i or l; both are tried
}

TEST_F(TextFilterTest, ShortWordsAreNotReadAsSpacedLetters) {
  UseLists({{"ban words en", {"aion", "= a i on"}}});
  EXPECT_FALSE(TextFilter::Check("a i on"));
  EXPECT_TRUE(TextFilter::Check("a i o n"));
}

struct CensorCase {
  const char* text;
  const char* censored;
};

TEST_F(TextFilterTest, MasksFromTheSecondLetter) {
  UseLists({{"ban words en", {"darn", "shut up", "= a i on"}},
            {"ban words zh", {"笨蛋"}},
            {"ban patterns", {"\xF0\x9F\x96\x95"}}});
  const CensorCase cases[] = {
      {"darn it", "d*** it"},
      {"no darn", "no d***"},
      {"DARN!", "D***!"},
      {"d a r n", "d * * *"},
      {"d.a.r.n", "d.*.*.*"},
      {"d'arn", "d'***"},             // dropped units between letters stay
      {"ｄａｒｎ it", "ｄ*** it"},
      {"DAAARN", "D*****"},
      {"dar n", "d** *"},
      {"dar-n", "d**-*"},
      {"darn and darn", "d*** and d***"},
      {"please shut up now", "please s*** ** now"},
      {"SHUT UP!", "S*** **!"},
      {"shutup", "s*****"},
      {"你是笨蛋吗", "你是**吗"},        // unspaced script: masked from its first character
      {"笨 蛋", "* *"},
      {"hi \xF0\x9F\x96\x95 you", "hi * you"},  // a symbol emoji is one "*"
      {"hello there", "hello there"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Censor(std::string(c.text)), c.censored) << c.text;
  EXPECT_FALSE(TextFilter::Check("shut it up"));
}

TEST_F(TextFilterTest, UnspacedEntriesAreSearchedEachFromLeftToRight) {
  // Each entry is found again only after the end of its previous occurrence.
  UseLists({{"ban words zh", {"蛋蛋", "笨蛋", "x笨", "好蛋"}}});
  const CensorCase cases[] = {
      {"你蛋蛋蛋你", "你**蛋你"},
      {"你蛋蛋蛋蛋你", "你****你"},
      {"你好蛋蛋你", "你***你"},  // two entries overlap
      {"ax笨蛋", "ax**"},          // a hit that starts with a Latin letter keeps it
      {"蛋 蛋 蛋", "* * *"},
      {"好", "好"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Censor(std::string(c.text)), c.censored) << c.text;
}

TEST_F(TextFilterTest, PhrasesAndLongWords) {
  UseLists({{"ban words en", {"x ray gun", "a b c", "= a b", "abcdefghijklmnop"}}});
  const CensorCase cases[] = {
      {"big x ray gun", "big x *** ***"},
      {"x rays gun", "x rays gun"},
      {"x ray", "x ray"},
      {"a b c", "a * *"},
      {"a b", "a b"},
      {"abcdefghijklmnop", "a***************"},
      {"abcdefghijklmno", "abcdefghijklmno"},
  };
  // Twice: the second round meets what the first one left behind.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(TextFilter::Censor(std::string(c.text)), c.censored) << c.text;
  }
}

TEST_F(TextFilterTest, WildcardsOnLettersOfOtherScripts) {
  UseLists({{"ban patterns", {"*աբ*", "գդ*", "*եզ", "!*աբգ*"}}});
  const CheckCase cases[] = {
      {"xաաբy", true},  // found after a false start
      {"աբգ", false},    // allowed
      {"գդx", true},          {"xգդ", false},
      {"xեզ", true},          {"եզx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
}

TEST_F(TextFilterTest, Utf8AndUtf16TextsAgree) {
  UseLists({{"ban words en", {"darn", "= a i on"}}, {"ban patterns", {"(.)(.)", "\xF0\x9F\x96\x95"}}});
  const CensorCase cases[] = {
      {"i (.)(.) u", "i ****** u"},
      {"\xC3\xA9(.)(.)(.)(.)", "\xC3\xA9************"},
      {"darn it", "d*** it"},
      {"d a r n", "d * * *"},
      {"hi \xF0\x9F\x96\x95", "hi *"},
      {"hello there", "hello there"},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(TextFilter::Censor(text), c.censored) << c.text;
    EXPECT_EQ(TextFilter::Check(text), text != c.censored) << c.text;
  }
  // ASCII texts take a shorter way than others; the UTF-16 entry points must agree with it.
  for (const char* ascii : {"i (.)(.) u", "darn it", "d a r n", "hello there"}) {
    const std::string text = ascii;
    const std::u16string units(text.begin(), text.end());
    const std::u16string censored = TextFilter::Censor(std::u16string_view(units));
    EXPECT_EQ(std::string(censored.begin(), censored.end()), TextFilter::Censor(text)) << ascii;
    EXPECT_EQ(TextFilter::Check(std::u16string_view(units)), TextFilter::Check(text)) << ascii;
  }
}

TEST_F(TextFilterTest, WildcardsAndAllowedEntries) {
  UseLists({{"ban words en", {"*darn", "heck*", "!heckle", "*frick*", "!fricking"}}});
  const CheckCase cases[] = {
      {"bigdarn", true},  {"bigdar n", false},  // split words are tested without wildcards
      {"darnbig", false}, {"heckin", true},     {"heckle", false},
      {"heckles", true},  {"africkb", true},    {"fricking", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
}

TEST_F(TextFilterTest, AllowedEntryBeatsBannedPattern) {
  UseLists({{"ban words en", {"darn*", "!darnation"}}});
  EXPECT_FALSE(TextFilter::Check("darnation"));
  EXPECT_TRUE(TextFilter::Check("darned"));
}

TEST_F(TextFilterTest, AllowedChunkShieldsItsWords) {
  UseLists({{"ban words en", {"darn"}}});
  EXPECT_TRUE(TextFilter::Check("darn-it"));
  Restart();
  UseLists({{"ban words en", {"darn", "!darn-it"}}});
  EXPECT_FALSE(TextFilter::Check("darn-it"));
  EXPECT_TRUE(TextFilter::Check("darn-it darn"));
}

TEST_F(TextFilterTest, CyrillicWordsAndLookAlikes) {
  UseLists({{"ban words ru", {"дурак"}}});
  const CheckCase cases[] = {
      {"дурак", true},
      {"ДУРАК", true},
      {"ду\u0440ак", true},
      {"ду" "p" "ак", true},  // Latin p read as Cyrillic р
      {"ду" "r" "ак", true},  // Latin r has two Cyrillic readings: г and р
      {"ду рак", true},       // split Cyrillic word
      {"дураак", false},
      {"дураааак", true},
      {"dypak", false},       // all Latin: read in the Latin script only
      {"дурачок", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
}

TEST_F(TextFilterTest, CyrillicPhrase) {
  UseLists({{"ban words ru", {"иди отсюда"}}});
  EXPECT_TRUE(TextFilter::Check("ну иди отсюда"));
  EXPECT_EQ(TextFilter::Censor("ИДИ ОТСЮДА"), "И** ******");
}

TEST_F(TextFilterTest, RegularExpressions) {
  UseLists({{"ban patterns", {"~^free(coins|gems)", "~^д+у+р", "!~^freecoinsale$", "~^[a-c]x(yz)?w", "~^k{2,3}z",
                               "~^\\x{71}j", "~^\\x6Bv", "~^\\u0436м", "~^\\p{ll}hq", "~^x[]abc]y", "~^g[^]z]t"}}});
  const CheckCase cases[] = {
      {"freecoins", true},    {"FREEGEMS now", true}, {"free coins", false},
      {"free-gems", false},  // words of a punctuated chunk are joined only when one is short
      {"freecoinsale", false}, {"ддуур", true},        {"freedom", false},
      {"bxw", true},           {"cxyzw", true},        {"dxw", false},
      // Digits of counts and escapes are no letters that a match must hold.
      {"kkz", true},           {"kz", false},          {"qj", true},
      {"kv", true},            {"жм", true},           {"ahq", true},
      // A "]" right after a set's opening is a member: the set's letters are no required literal.
      {"xay", true},           {"xcy", true},          {"gat", true},
      {"gzt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFilter::Check(std::string(c.text)), c.found) << c.text;
}

TEST_F(TextFilterTest, InvalidExpressionIsSkippedWithError) {
  UseLists({{"ban patterns", {"~(unclosed", "darn"}}});
  EXPECT_TRUE(TextFilter::Check("darn"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error,
                             "Text filter rule \"~(unclosed\" is not a valid regular expression: "));
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

TEST_F(TextFilterTest, RunawayExpressionGivesUp) {
  UseLists({{"ban patterns", {"~^(a|aa)+$"}}});
  // Catastrophic backtracking on a long almost-match; the match limits end it as "no match".
  EXPECT_FALSE(TextFilter::Check(std::string(40, 'a') + "c"));
  EXPECT_TRUE(TextFilter::Check("aaaaaaa"));
}

TEST_F(TextFilterTest, MissingListIsLoggedAndOthersLoad) {
  TextFilter::SetRuleSource([](std::string_view name) -> std::optional<std::vector<std::string>> {
    if (name == "ban words en") return std::vector<std::string>{"\xEF\xBB\xBF  darn  \r", "# darn", ""};
    if (name == "ban words ru") return std::nullopt;
    return std::vector<std::string>{};
  });
  EXPECT_TRUE(TextFilter::Check("darn"));
  EXPECT_TRUE(log().Contains(engine::LogType::Error,
                             "Text filter rules \"ban words ru\" are missing from Resources."));
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

TEST_F(TextFilterTest, NothingLoadedFindsNothing) {
  TextFilter::SetRuleSource([](std::string_view) { return std::nullopt; });
  EXPECT_FALSE(TextFilter::Check("darn"));
  EXPECT_EQ(TextFilter::Censor("darn"), "darn");
  EXPECT_EQ(log().Count(engine::LogType::Error), 10);
  // The rule set is built once: asking again logs nothing more.
  EXPECT_FALSE(TextFilter::Check("darn"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 10);
}

TEST_F(TextFilterTest, SymbolsMatchRawText) {
  UseLists({{"ban patterns", {"\xF0\x9F\x96\x95", "*", "!\xE2\x98\xA0"}}});
  EXPECT_TRUE(TextFilter::Check("a\xF0\x9F\x96\x95"));
  EXPECT_EQ(TextFilter::Censor("\xF0\x9F\x96\x95\xF0\x9F\x96\x95!"), "**!");
  EXPECT_FALSE(TextFilter::Check("a*b"));         // a lone "*" is no rule
  EXPECT_FALSE(TextFilter::Check("\xE2\x98\xA0"));  // allowed symbols are dropped
}

TEST_F(TextFilterTest, FoldingHelpers) {
  EXPECT_EQ(TextFilter::Fold(u'É'), u'e');
  EXPECT_EQ(TextFilter::Fold(u'Ａ'), u'a');
  EXPECT_EQ(TextFilter::Fold(u'Ω'), u'w');
  EXPECT_EQ(TextFilter::Fold(u'Ё'), u'е');
  EXPECT_EQ(TextFilter::Fold(u'\''), std::nullopt);
  EXPECT_EQ(TextFilter::Fold(u'\u0301'), std::nullopt);
  EXPECT_EQ(TextFilter::Readings(u'1', false), u"il");
  EXPECT_EQ(TextFilter::Readings(u'h', true), u"хн");
  EXPECT_EQ(TextFilter::Readings(u'q', true), u"");
  std::u16string out;
  EXPECT_FALSE(TextFilter::Squeeze(u"aabb", 2, out));
  EXPECT_TRUE(TextFilter::Squeeze(u"aaabbbb", 2, out));
  EXPECT_EQ(out, u"aabb");
  EXPECT_TRUE(TextFilter::Squeeze(u"aaabbbb", 1, out));
  EXPECT_EQ(out, u"ab");
}

TEST_F(TextFilterTest, ShippedListsLoadCleanly) {
  // Whatever the lists hold, every one is present and every rule in them parses.
  EXPECT_FALSE(TextFilter::Check("good race everyone"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

// Rules of every kind, with the shapes that are easy to get wrong: doubled letters ("oon"
// needs its run of two), keys of one or two letters, look-alikes in both scripts, phrases in
// both scripts, patterns, expressions with and without a literal, unspaced entries and symbols.
const std::vector<std::string> kMixedRules = {
    "= a i on is it to so no", "= в и не", "darn", "oon", "idiot", "bullcrap", "x", "zq", "l33t",
    "shut up", "get lost", "иди отсюда", "вон там", "дурак", "лох", "*moron*", "!oxymoron*", "stupid*",
    "*heck", "~^free(coins|gems)", "~^д+у+р", "笨蛋", "バカ", "x笨", "\xF0\x9F\x96\x95", "tais toi",
};

// A rule word dressed up the ways players do: case, accents, full width, look-alikes, stretched
// letters, marks and apostrophes, and letters spaced out, punctuated or split.
std::string Disguise(const std::u16string& word, std::mt19937& random) {
  static const std::map<char16_t, std::u16string> lookAlikes = {
      {u'a', u"а4@á"}, {u'b', u"в8"}, {u'e', u"е3é"}, {u'o', u"о0ö"}, {u'i', u"1іí"}, {u'l', u"1ӏ"},
      {u's', u"5$"}, {u't', u"7т"}, {u'c', u"с"}, {u'p', u"р"}, {u'x', u"х"}, {u'n', u"пñ"}, {u'r', u"г"},
      {u'u', u"иü"}, {u'd', u"ԁ"}, {u'а', u"a@"}, {u'о', u"o0"}, {u'е', u"eё"}, {u'р', u"pr"},
      {u'с', u"cs"}, {u'у', u"yu"}, {u'х', u"xh"}, {u'и', u"ui"}, {u'д', u"d"}, {u'т', u"t"}};
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int joints = pick(6);
  std::u16string out;
  for (size_t k = 0; k < word.size(); ++k) {
    char16_t c = word[k];
    const int change = pick(10);
    if (change == 0 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (change == 1 && c >= 0x21 && c <= 0x7E) c = static_cast<char16_t>(c - 0x21 + 0xFF01);
    if (change == 2 || change == 3) {
      const auto it = lookAlikes.find(c);
      if (it != lookAlikes.end()) c = it->second[static_cast<size_t>(pick(static_cast<int>(it->second.size())))];
    }
    out.append(change == 4 ? static_cast<size_t>(2 + pick(3)) : 1, c);
    if (change == 5) out += pick(2) ? u"\u0301" : u"'";
    if (k + 1 == word.size()) break;
    if (joints == 0) out += u' ';
    if (joints == 1) out += pick(2) ? u'.' : u'-';
    if (joints == 2 && pick(3) == 0) out += u' ';
    if (joints == 3 && pick(4) == 0) out += u"\U0001F600";
  }
  return Censorship::ToUtf8(out);
}

std::string Noise(std::mt19937& random) {
  static const char* const pieces[] = {"a", "i", "on", "to", "the", "so", "n", "d", "x", "7", "11", "gg", "nice",
                                       "race", "lol", "hello", "ok", "да", "и", "ты", "你好", "我们", "😀", "!",
                                       "...", "-", "é", "ａ", "oxymoron", "free", "coins", "o", "oo"};
  std::string out;
  for (int n = static_cast<int>(random() % 4); n > 0; --n) {
    out += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
    out += random() % 4 ? " " : "";
  }
  return out;
}

TEST_F(TextFilterTest, QuickTestNeverChangesAResult) {
  // The quick test may only skip texts that the full scan finds clean; so every text gives the
  // same verdict and the same mask with and without it, through every entry point.
  TextFilter::Rules rules;
  for (const auto& line : kMixedRules) rules.Add(Censorship::ToUtf16(line));
  rules.Finish();
  UseLists({{"ban words en", kMixedRules}});
  std::vector<std::u16string> words;
  for (const auto& line : kMixedRules) {
    std::string word;
    for (const char c : line) {
      if (c != '*' && c != '!' && c != '~' && c != '^' && c != '(' && c != ')' && c != '|' && c != '+') word += c;
    }
    if (!word.empty() && word[0] != '=') words.push_back(Censorship::ToUtf16(word));
  }
  std::mt19937 random(5);
  TextFilter::Scanner scanner;
  int skipped = 0;
  int found = 0;
  for (int n = 0; n < 4000; ++n) {
    std::string text = Noise(random);
    for (int w = static_cast<int>(random() % 3); w > 0; --w) {
      text += Disguise(words[random() % words.size()], random) + (random() % 2 ? " " : "") + Noise(random);
    }
    const auto units = Censorship::ToUtf16(text);
    std::vector<uint8_t> full(units.size() + 1, 0);
    std::vector<uint8_t> quick(units.size() + 1, 0);
    const bool hit = scanner.Run(rules, units, full.data(), false);
    ASSERT_EQ(scanner.Run(rules, units, quick.data()), hit) << text;
    ASSERT_EQ(quick, full) << text;
    ASSERT_EQ(scanner.Run(rules, units, nullptr), hit) << text;
    ASSERT_EQ(TextFilter::Check(text), hit) << text;
    ASSERT_EQ(TextFilter::Check(std::u16string_view(units)), hit) << text;
    std::u16string masked;
    for (size_t k = 0; k < units.size(); ++k) {
      masked += full[k] ? u'*' : units[k];
      if (full[k] && k + 1 < units.size() && full[k + 1] && U16_IS_LEAD(units[k]) && U16_IS_TRAIL(units[k + 1])) ++k;
    }
    ASSERT_EQ(TextFilter::Censor(text), Censorship::ToUtf8(masked)) << text;
    // What the quick test clears, the full scan finds clean but for symbols, which it leaves
    // to the scan (the filter may rest the quick test where it seldom clears anything, so it is
    // asked here directly).
    const bool cleared = !rules.Prefilter().MayMatch(units);
    bool symbol = false;
    for (const auto& s : rules.symbols) symbol = symbol || units.find(s) != std::u16string::npos;
    ASSERT_FALSE(cleared && hit && !symbol) << text;
    skipped += cleared;
    found += hit;
  }
  // Both sides of the comparison were exercised.
  EXPECT_GT(skipped, 200);
  EXPECT_GT(found, 1000);
}

TEST_F(TextFilterTest, QuickTestPassesOnlyWhatMayMatch) {
  TextFilter::Rules rules;
  for (const auto& line : kMixedRules) rules.Add(Censorship::ToUtf16(line));
  rules.Finish();
  const auto& quick = rules.Prefilter();
  struct Case {
    const char* text;
    bool mayMatch;
  };
  const Case cases[] = {
      {"good race everyone, who wants to drive", false},
      {"on", false},          // "oon" needs its two o's
      {"too on", false},      // a long chunk and a pair do not join
      {"o on", true},         // spelt out: "o" and "on" join
      {"ooon", true},
      {"dar n", true},        // a lone letter joins its neighbour
      {"d a r n", true},      // spelt out
      {"da rn", true},
      {"dark night", false},
      {"s h u t  u p", true},
      {"\u0434\u0443\u0440 \u0430\u043A", true},  // Cyrillic split word
      {"freecoins", true},
      {"bigmoron", true},
      {"\u4F60\u7B28\u86CB", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quick.MayMatch(Censorship::ToUtf16(c.text)), c.mayMatch) << c.text;
  }
  // An expression without a literal to look for leaves every text to the full scan.
  TextFilter::Rules unbounded;
  unbounded.Add(u"~(.)\\1\\1");
  unbounded.Finish();
  EXPECT_TRUE(unbounded.Prefilter().MayMatch(std::u16string_view(u"good race")));
}

}  // namespace
