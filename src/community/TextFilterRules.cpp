/*
 * Parses the lines of banned and allowed entries and turns them into the indexes the scanner asks.
 * Add sorts one line by its leading sign and shape into word sets, pattern lists, symbols, phrases
 * and short words, and notes keys for the automaton. Finish then builds the automaton, the phrase,
 * symbol and unspaced indexes and the prefilter from what Add gathered, so lookups have to wait
 * for it. Normalize gives entries the folded, script-read form in which words are compared.
 * Matches answers for one read word, with the allowed entries having the last say.
 */
#include "community/TextFilterRules.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "community/TextFilterChars.h"
#include "engine/core/Debug.h"

namespace Censorship {
namespace {

bool IsSpace(char16_t c) { return u_isUWhiteSpace(c); }

// The result is a view into the argument. U+FEFF is removed at the front only, so that a byte
// order mark ahead of a line does not hide its leading sign from Add.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && (IsSpace(s.front()) || s.front() == 0xFEFF)) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::u16string_view> SplitAtSpaces(std::u16string_view s) {
  std::vector<std::u16string_view> pieces;
  size_t start = 0;
  // The extra step at i == size closes a last piece that no space follows. A space moves start
  // past itself, so in a run of spaces i equals start and no empty piece comes out.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || IsSpace(s[i])) {
      if (i > start) pieces.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

bool HasCyrillic(std::u16string_view s) {
  const auto& chars = TextFilterChars::Get();
  for (const char16_t c : s) {
    if (chars.Has(c, TextFilterChars::kCyrillic)) return true;
  }
  return false;
}

bool HasUnspaced(std::u16string_view s) {
  const auto& chars = TextFilterChars::Get();
  for (const char16_t c : s) {
    if (chars.Has(c, TextFilterChars::kUnspaced)) return true;
  }
  return false;
}

// Whether the word has a run of more than `max` equal units, without building anything.
bool HasRunLongerThan(std::u16string_view word, int max) {
  int run = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    run = i > 0 && word[i] == word[i - 1] ? run + 1 : 1;
    if (run > max) return true;
  }
  return false;
}

}  // namespace

std::u16string TextFilter::Rules::Normalize(std::u16string_view text, bool cyrillic) {
  const auto& chars = TextFilterChars::Get();
  std::u16string out;
  out.reserve(text.size());
  bool anyLetter = false;
  for (const char16_t c : text) {
    // The drop flag is asked of the unit as written and the word flag of its folded form, as in
    // the scanner's Split, so that entries and texts reduce to the same letters.
    if (chars.Has(c, TextFilterChars::kDropped)) continue;
    const char16_t f = chars.Fold(c);
    if (!chars.Has(f, TextFilterChars::kWord)) continue;
    anyLetter = anyLetter || chars.Has(f, TextFilterChars::kLetter);
    out.push_back(f);
  }
  // A second pass is needed because the first letter may come after units already stored. Without
  // any letter, as in a bare number, the folded units stay as they are.
  if (anyLetter) {
    for (auto& c : out) c = chars.First(c, cyrillic);
  }
  return out;
}

std::u16string TextFilter::Rules::Normalize(std::u16string_view text, bool* cyrillic) {
  *cyrillic = HasCyrillic(text);
  return Normalize(text, *cyrillic);
}

// The writable twin of Partial. Both must pick the same list, or Add would file entries where
// Matches does not look.
TextFilterPatternSet& TextFilter::Rules::PartialList(bool allow, bool cyrillic) {
  if (allow) return cyrillic ? allowedCyrillic : allowedLatin;
  return cyrillic ? partialCyrillic : partialLatin;
}

const TextFilterPatternSet& TextFilter::Rules::Partial(bool allow, bool cyrillic) const {
  if (allow) return cyrillic ? allowedCyrillic : allowedLatin;
  return cyrillic ? partialCyrillic : partialLatin;
}

// Signs are read from the outside in: # or = settles the line, then comes an optional !, then ~ or
// the stars. So "!~x" is an allowed expression, while in "~!x" the ! belongs to the expression.
void TextFilter::Rules::Add(std::u16string_view raw) {
  const std::u16string_view line = Trim(raw);
  if (line.empty() || line.front() == u'#') return;

  if (line.front() == u'=') {
    for (const auto piece : SplitAtSpaces(line.substr(1))) {
      bool cyrillic = false;
      const auto word = Normalize(piece, &cyrillic);
      if (!word.empty()) shortWords.Insert(word);
    }
    return;
  }

  std::u16string_view entry = line;
  const bool allow = entry.front() == u'!';
  if (allow) entry.remove_prefix(1);

  if (!entry.empty() && entry.front() == u'~') {
    // The expression is compiled as written, without folding, and one Cyrillic character puts it
    // in the Cyrillic list. A bad one costs only its own line.
    const auto expression = entry.substr(1);
    std::string error;
    auto regex = TextFilterRegex::Compile(expression, error);
    if (!regex) {
      engine::Debug::LogError("Text filter rule \"" + ToUtf8(line) +
                              "\" is not a valid regular expression: " + error);
      return;
    }
    Pattern pattern;
    pattern.regex = std::move(regex);
    PartialList(allow, HasCyrillic(expression)).Add(std::move(pattern));
    return;
  }

  const bool anyBefore = !entry.empty() && entry.front() == u'*';
  // The size test lets a lone star count once, at the front. Both flags must be taken before the
  // loops below strip the stars.
  const bool anyAfter = entry.size() > 1 && entry.back() == u'*';
  while (!entry.empty() && entry.front() == u'*') entry.remove_prefix(1);
  while (!entry.empty() && entry.back() == u'*') entry.remove_suffix(1);
  const auto pieces = SplitAtSpaces(entry);
  // Spaces go before reading, so an entry of several words also matches run together: "foo bar"
  // gets the key "foobar". One script is settled for the whole entry.
  std::u16string joined;
  for (const auto piece : pieces) joined += piece;
  bool cyrillic = false;
  const std::u16string key = Normalize(joined, &cyrillic);

  if (key.empty()) {
    // No unit counts as a word character, so the entry is kept as written for a search of the raw
    // text. The second Trim clears spaces that stood inside the stars. An empty symbol must not
    // get in: a search that advances by the symbol's size would stand still.
    const auto symbol = Trim(entry);
    if (!allow && !symbol.empty()) symbols.emplace_back(symbol);
    return;
  }
  if (allow) {
    PartialList(true, cyrillic).Add(Pattern{key, anyBefore, anyAfter, nullptr});
    return;
  }
  using A = TextFilterAutomaton;
  // One unspaced character decides for the whole key. This comes before the wildcard branch, so
  // stars change nothing here; the scanner looks for these entries inside longer runs anyway.
  if (HasUnspaced(key)) {
    unspaced.push_back(key);
    exact.Insert(key);
    AddKey(key, A::kExact);
    return;
  }
  if (anyBefore || anyAfter) {
    PartialList(false, cyrillic).Add(Pattern{key, anyBefore, anyAfter, nullptr});
    // The shift gives the Cyrillic kinds bits of their own, so one key can be a wildcard in one
    // script and not in the other.
    const uint16_t kind = anyBefore && anyAfter ? A::kContains : anyBefore ? A::kEndsWith : A::kStartsWith;
    AddKey(key, static_cast<uint16_t>(kind << (cyrillic ? A::kCyrillicShift : 0)));
    return;
  }
  exact.Insert(key);
  uint16_t kinds = A::kExact;
  // Stretched words are compared with each run cut to one unit, which a key with a doubled letter
  // could not equal: "daaarn" squeezes to "darn", but "boook" to "bok", not "book".
  if (key.size() >= static_cast<size_t>(MinStretchableLength) && !HasRunLongerThan(key, 1)) {
    stretchable.Insert(key);
    kinds |= A::kStretchable;
  }
  AddKey(key, kinds);
  if (pieces.size() >= 2) {
    Phrase phrase;
    phrase.cyrillic = cyrillic;
    // Each piece is read by itself but in the script of the whole entry, as the scanner reads
    // chunks. A piece of digits therefore stays digits, even if the joined key reads them among
    // letters.
    for (const auto piece : pieces) phrase.pieces.push_back(Normalize(piece, cyrillic));
    phrases.push_back(std::move(phrase));
  }
}

void TextFilter::Rules::Finish() {
  automaton_ = TextFilterAutomaton();
  for (const auto& [key, kinds] : keys_) automaton_.Add(key, kinds);
  // A word without the literal of an expression cannot match it: the walk tells which words
  // are worth the expression engine.
  for (const bool cyrillic : {false, true}) {
    const int script = cyrillic ? 1 : 0;
    anyExpression_[script] = false;
    expressionWithoutLiteral_[script] = false;
    for (const auto& pattern : Partial(false, cyrillic).patterns()) {
      if (!pattern.regex) continue;
      anyExpression_[script] = true;
      const auto& literal = pattern.regex->Required();
      if (literal.empty()) {
        // With no literal to look for, the walk can give no hint, so this expression has to run on
        // words the walk found nothing in.
        expressionWithoutLiteral_[script] = true;
      } else {
        automaton_.Add(literal, static_cast<uint16_t>(TextFilterAutomaton::kLiteral
                                                      << (cyrillic ? TextFilterAutomaton::kCyrillicShift : 0)));
      }
    }
  }
  automaton_.Finish();
  partialLatin.Finish();
  partialCyrillic.Finish();
  allowedLatin.Finish();
  allowedCyrillic.Finish();
  for (int script = 0; script < 2; ++script) {
    phraseStarts_[script] = TextFilterWordSet();
    phraseFilter_[script].reset();
    phraseLengths_[script] = 0;
    phrasesByStart_[script].clear();
  }
  unspacedFirst_.reset();
  unspacedByFirst_.clear();
  for (size_t i = 0; i < unspaced.size(); ++i) {
    // front() is valid because Add lets no empty key into the list. The numbers stored are
    // positions in unspaced, which must not change afterwards.
    unspacedFirst_.set(unspaced[i].front());
    unspacedByFirst_[unspaced[i].front()].push_back(static_cast<uint32_t>(i));
  }
  asciiSymbols_.clear();
  utf8Symbols_.clear();
  utf8SymbolsExact_ = true;
  for (const auto& symbol : symbols) {
    utf8Symbols_.push_back(ToUtf8(symbol));
    // A replacement character may stand for bad bytes of the text, which no byte search finds.
    if (utf8Symbols_.back().empty() || utf8Symbols_.back().find("\xEF\xBF\xBD") != std::string::npos) {
      utf8SymbolsExact_ = false;
    }
    if (std::all_of(symbol.begin(), symbol.end(), [](char16_t c) { return c < 0x80; })) {
      asciiSymbols_.emplace_back(symbol.begin(), symbol.end());
    }
  }
  for (size_t i = 0; i < phrases.size(); ++i) {
    const auto& phrase = phrases[i];
    // A piece without word characters can never equal a chunk's reading.
    bool usable = true;
    for (const auto& piece : phrase.pieces) usable = usable && !piece.empty();
    if (!usable) continue;
    const int script = phrase.cyrillic ? 1 : 0;
    const auto& start = phrase.pieces.front();
    phraseLengths_[script] |= uint64_t{1} << LengthBit(start.size());
    // A piece of one unit passes 0 as its second. The scanner has to ask in the same form, or the
    // filter would turn away phrases that exist.
    phraseFilter_[script].set(PhraseKey(start.front(), start.size() > 1 ? start[1] : 0, start.back(), start.size()));
    // The slot Find gives must equal the order of insertion, since it also indexes
    // phrasesByStart_. Phrases with the same first piece share a slot.
    int32_t slot = phraseStarts_[script].Find(phrase.pieces.front());
    if (slot < 0) {
      phraseStarts_[script].Insert(phrase.pieces.front());
      slot = static_cast<int32_t>(phrasesByStart_[script].size());
      phrasesByStart_[script].emplace_back();
    }
    phrasesByStart_[script][static_cast<size_t>(slot)].push_back(static_cast<int>(i));
  }

  // Whatever can match a text's letters, for the quick test: exact entries in either script
  // (unspaced ones and joined phrases among them), patterns and expressions in theirs, and
  // phrases as their pieces are read.
  prefilter_ = TextFilterPrefilter();
  using Target = TextFilterPrefilter::Target;
  exact.ForEach([&](std::u16string_view key) {
    prefilter_.Add(key, stretchable.Contains(key) ? Target::Stretchable : Target::Exact);
  });
  for (const bool cyrillic : {false, true}) {
    for (const auto& pattern : Partial(false, cyrillic).patterns()) {
      // An expression is represented by the literal it requires. Without one, no text can be ruled
      // out on its account.
      const std::u16string& text = pattern.regex ? pattern.regex->Required() : pattern.text;
      if (text.empty()) {
        prefilter_.AddUnbounded(cyrillic);
      } else {
        prefilter_.Add(text, cyrillic ? Target::Cyrillic : Target::Latin);
      }
    }
  }
  for (const auto& phrase : phrases) prefilter_.AddPhrase(phrase.pieces, phrase.cyrillic);
  prefilter_.Finish();
}

const std::vector<int>* TextFilter::Rules::PhrasesStartingWith(std::u16string_view piece,
                                                               bool cyrillic) const {
  const int script = cyrillic ? 1 : 0;
  const int32_t slot = phraseStarts_[script].Find(piece);
  return slot < 0 ? nullptr : &phrasesByStart_[script][static_cast<size_t>(slot)];
}

bool TextFilter::Rules::Matches(std::u16string_view word, bool cyrillic, bool partial) const {
  // One walk answers for the word against every exact, stretchable and wildcard entry; words
  // with a run of three walk their squeezed forms too.
  thread_local std::u16string s2Buffer;
  thread_local std::u16string s1Buffer;
  const bool cut = Squeeze(word, 2, s2Buffer);
  std::u16string_view s1 = word;
  if (cut) {
    Squeeze(word, 1, s1Buffer);
    s1 = s1Buffer;
  }
  const auto walk = automaton_.Walk(word, cyrillic, partial);
  // The stretchable answer of this walk counts only for a word with nothing cut; otherwise the
  // one-unit form is asked below.
  bool hit = walk.exact || walk.pattern || (!cut && walk.stretchable);
  bool literal = walk.literal;
  if (!hit && cut) {
    const auto squeezed = automaton_.Walk(s1, cyrillic, partial);
    // With "cool" banned, "cooool" squeezes to "cool" and "col", and the first one hits. An exact
    // hit on the one-unit form is ignored, so "coool" does not hit a banned "col" that is too
    // short to be stretchable.
    hit = automaton_.Walk(s2Buffer, cyrillic, false).exact || squeezed.stretchable || squeezed.pattern;
    literal = literal || squeezed.literal;
  }
  // Expressions run last, when neither walk hit and a literal was met or some expression has none.
  if (!hit && partial && NeedsExpressions(cyrillic, literal)) {
    const auto& banned = Partial(false, cyrillic);
    hit = banned.ExpressionMatches(word) || (cut && banned.ExpressionMatches(s1));
  }
  if (!hit) return false;
  // Allowed entries win over every banned one; asking only after a hit keeps clean words cheap.
  const auto& allowed = Partial(true, cyrillic);
  return !(allowed.IsMatch(word) || (cut && allowed.IsMatch(s1)));
}

bool TextFilter::Rules::IsAllowed(std::u16string_view word, bool cyrillic) const {
  return Partial(true, cyrillic).IsMatch(word);
}

}  // namespace Censorship
