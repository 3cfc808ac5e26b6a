/*
 * Tests an automaton that looks for many keys in a word with one walk. Keys are added with a mask
 * of kinds, Finish() makes them searchable, and Walk() then returns one flag for each sort of
 * match. Its second argument picks the script and its third asks for patterns too. Fixed cases pin
 * each kind, while random lists are compared with ByHand, a plain key-by-key search.
 */
#include "community/TextFilterAutomaton.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Censorship::TextFilterAutomaton;
using A = TextFilterAutomaton;

// The kinds are bits that can be combined. Pattern and literal bits belong to a script: as they
// stand they mean Latin, shifted left by kCyrillicShift they mean Cyrillic.
struct Key {
  std::u16string text;
  uint16_t kinds;
};

// What a walk must report, worked out one key at a time.
struct Expected {
  bool exact = false;
  bool stretchable = false;
  bool pattern = false;
  bool literal = false;
};

Expected ByHand(const std::vector<Key>& keys, const std::u16string& word, bool cyrillic) {
  const int shift = cyrillic ? A::kCyrillicShift : 0;
  Expected e;
  for (const auto& key : keys) {
    const auto kinds = key.kinds;
    const std::u16string_view w(word);
    // Exact and stretchable bits are not shifted, so these two flags do not depend on the script.
    e.exact = e.exact || ((kinds & A::kExact) && w == key.text);
    e.stretchable = e.stretchable || ((kinds & A::kStretchable) && w == key.text);
    e.pattern = e.pattern || ((kinds & (A::kStartsWith << shift)) && w.starts_with(key.text)) ||
                ((kinds & (A::kEndsWith << shift)) && w.ends_with(key.text)) ||
                ((kinds & (A::kContains << shift)) && w.find(key.text) != std::u16string_view::npos);
    e.literal = e.literal || ((kinds & (A::kLiteral << shift)) && w.find(key.text) != std::u16string_view::npos);
  }
  return e;
}

// Compares both forms of the walk with ByHand, once for each script.
void ExpectWalk(const TextFilterAutomaton& automaton, const std::vector<Key>& keys, const std::u16string& word) {
  for (const bool cyrillic : {false, true}) {
    const Expected e = ByHand(keys, word, cyrillic);
    const auto whole = automaton.Walk(word, cyrillic, false);
    EXPECT_EQ(whole.exact, e.exact) << "cyrillic " << cyrillic;
    EXPECT_EQ(whole.stretchable, e.stretchable) << "cyrillic " << cyrillic;
    // Without the third argument no pattern may be reported, even if a pattern key fits the word.
    EXPECT_FALSE(whole.pattern);
    const auto partial = automaton.Walk(word, cyrillic, true);
    EXPECT_EQ(partial.pattern, e.pattern) << "cyrillic " << cyrillic;
    // A walk that met a pattern stops there; the rest is asked only of words it did not.
    if (!e.pattern) {
      EXPECT_EQ(partial.exact, e.exact);
      EXPECT_EQ(partial.stretchable, e.stretchable);
      EXPECT_EQ(partial.literal, e.literal);
    }
  }
}

TEST(TextFilterAutomatonTest, EachKindMatchesWhereItsKeyStands) {
  const std::vector<Key> keys = {
      {u"darn", A::kExact | A::kStretchable},
      {u"oon", A::kExact},
      {u"heck", A::kStartsWith},
      {u"frick", A::kContains},
      {u"moron", A::kEndsWith},
      {u"дур", A::kStartsWith << A::kCyrillicShift},
      {u"free", A::kLiteral},
  };
  TextFilterAutomaton automaton;
  for (const auto& key : keys) automaton.Add(key.text, key.kinds);
  automaton.Finish();
  struct Case {
    const char16_t* word;
    bool exact;
    bool pattern;  // in the Latin script
  };
  // "aheck" fails because heck is only a prefix key, and "morons" because moron must end the word.
  // "дурак" does start with a key, but a Cyrillic one, and this walk is Latin.
  const Case cases[] = {
      {u"darn", true, false},     {u"darned", false, false},  {u"undarn", false, false},
      {u"oon", true, false},      {u"on", false, false},      {u"heckin", false, true},
      {u"aheck", false, false},   {u"africkb", false, true},  {u"frickfrick", false, true},
      {u"bigmoron", false, true}, {u"morons", false, false},  {u"дурак", false, false},
      {u"freedom", false, false}, {u"", false, false},
  };
  for (const auto& c : cases) {
    const auto walk = automaton.Walk(c.word, false, true);
    EXPECT_EQ(walk.pattern, c.pattern) << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
    if (!c.pattern) {
      EXPECT_EQ(walk.exact, c.exact);
    }
  }
  // Patterns belong to their script; the literal only says the word is worth the expression.
  EXPECT_TRUE(automaton.Walk(u"дурак", true, true).pattern);
  EXPECT_TRUE(automaton.Walk(u"freedom", false, true).literal);
  EXPECT_FALSE(automaton.Walk(u"heckin", true, true).pattern);
}

TEST(TextFilterAutomatonTest, AgreesWithKeyByKeyMatchingOnRandomLists) {
  // Keys over a few letters share prefixes and ends, so that fail links and the shallow full
  // rows are all walked; lists of many keys leave most nodes to their edge lists.
  std::mt19937 random(3);
  const std::u16string alphabet = u"abcdé";
  // Draws a word of zero to "most" letters; the seed is fixed, so a failure comes back on the next
  // run.
  const auto word = [&](size_t most) {
    std::u16string w;
    for (size_t n = random() % (most + 1); n > 0; --n) w += alphabet[random() % alphabet.size()];
    return w;
  };
  for (const size_t count : {3u, 40u, 600u}) {
    std::vector<Key> keys;
    TextFilterAutomaton automaton;
    for (size_t k = 0; k < count; ++k) {
      std::u16string text = word(6);
      // Keys are kept non-empty. About one draw in seven ends up here, so long lists hold "a" many
      // times with different kinds, and the automaton must merge them as ByHand does.
      if (text.empty()) text = u"a";
      // Sets a single bit among the lowest ten, so each Add brings one kind.
      const auto kinds = static_cast<uint16_t>(1u << (random() % 10));
      keys.push_back({text, kinds});
      automaton.Add(text, kinds);
    }
    automaton.Finish();
    for (int n = 0; n < 400; ++n) {
      // Words may be longer than the longest key, nine letters against six, which leaves room for
      // a key at the start, in the middle or at the end. Empty words come up too.
      const std::u16string w = word(9);
      SCOPED_TRACE(testing::Message() << count << " keys, word of " << w.size());
      ExpectWalk(automaton, keys, w);
    }
  }
}

TEST(TextFilterAutomatonTest, UnfinishedOrEmptyMatchesNothing) {
  TextFilterAutomaton unfinished;
  unfinished.Add(u"darn", A::kExact);
  // Before Finish() even an added key is not found; the walk simply matches nothing.
  EXPECT_FALSE(unfinished.Walk(u"darn", false, true).exact);
  TextFilterAutomaton empty;
  // Finishing without any keys is allowed and gives an automaton that can still be walked.
  empty.Finish();
  EXPECT_FALSE(empty.Walk(u"darn", false, true).exact);
}

}  // namespace
