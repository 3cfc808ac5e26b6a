#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "community/TextFilter.h"
#include "community/TextFilterAutomaton.h"
#include "community/TextFilterPatternSet.h"
#include "community/TextFilterPrefilter.h"
#include "community/TextFilterVerdicts.h"
#include "community/TextFilterWordSet.h"

namespace Censorship {

/// The parsed rule lists: banned and allowed entries, indexed for the scanner.
class TextFilter::Rules {
 public:
  struct Phrase {
    std::vector<std::u16string> pieces;
    bool cyrillic = false;
  };

  TextFilterWordSet exact;
  TextFilterWordSet stretchable;
  std::vector<Phrase> phrases;
  std::vector<std::u16string> symbols;
  std::vector<std::u16string> unspaced;
  TextFilterWordSet shortWords;
  TextFilterPatternSet partialLatin;
  TextFilterPatternSet partialCyrillic;
  TextFilterPatternSet allowedLatin;
  TextFilterPatternSet allowedCyrillic;

  /// Reads one line of a rule list.
  void Add(std::u16string_view line);
  /// Builds the lookup indexes; call once after the last Add.
  void Finish();

  /// Folded word characters of the text, read in the given script when they hold a letter.
  static std::u16string Normalize(std::u16string_view text, bool cyrillic);
  /// The same, in the Cyrillic script when the text holds a Cyrillic character.
  static std::u16string Normalize(std::u16string_view text, bool* cyrillic);

  /// One of the four pattern lists.
  const TextFilterPatternSet& Partial(bool allow, bool cyrillic) const;
  /// Whether a read word is banned in the script (wildcards and expressions only with `partial`).
  bool Matches(std::u16string_view word, bool cyrillic, bool partial) const;
  /// Whether an allowed pattern of the script matches the word.
  bool IsAllowed(std::u16string_view word, bool cyrillic) const;

  /// A remembered verdict of the scanner on these folded letters: 1, 0, or -1 when unknown.
  /// `hash` is `TextFilterWordSet::Hash` of the letters.
  int CachedVerdict(std::u16string_view letters, uint64_t hash, bool partial) const {
    return verdicts_.Find(letters, hash, partial);
  }
  void RememberVerdict(std::u16string_view letters, uint64_t hash, bool partial, bool verdict) const {
    verdicts_.Remember(letters, hash, partial, verdict);
  }

  /// Indexes of the phrases of a script whose first piece is the given reading.
  const std::vector<int>* PhrasesStartingWith(std::u16string_view piece, bool cyrillic) const;
  bool HasPhrases(bool cyrillic) const { return !phraseStarts_[cyrillic ? 1 : 0].empty(); }
  /// False when no phrase of the script starts with a piece of this length and these first,
  /// second and last units, so that most chunks need no reading at all.
  bool MayStartPhrase(char16_t first, char16_t second, char16_t last, size_t length, bool cyrillic) const {
    return phraseFilter_[cyrillic ? 1 : 0].test(PhraseKey(first, second, last, length));
  }
  /// False when no phrase of the script starts with a piece of this length.
  bool MayStartPhrase(size_t length, bool cyrillic) const {
    return (phraseLengths_[cyrillic ? 1 : 0] >> LengthBit(length)) & 1;
  }
  /// Indexes into `unspaced` of the entries that start with the unit, or null.
  const std::vector<uint32_t>* UnspacedStartingWith(char16_t first) const {
    if (!unspacedFirst_.test(first)) return nullptr;
    const auto it = unspacedByFirst_.find(first);
    return it == unspacedByFirst_.end() ? nullptr : &it->second;
  }
  /// Whether the banned regular expressions of the script must be run on a word, given whether
  /// the walk over it met the literal of one.
  bool NeedsExpressions(bool cyrillic, bool literalSeen) const {
    const int script = cyrillic ? 1 : 0;
    return anyExpression_[script] && (literalSeen || expressionWithoutLiteral_[script]);
  }
  /// The quick test that proves most texts clean of everything but symbols.
  const TextFilterPrefilter& Prefilter() const { return prefilter_; }
  /// Whether the quick test proves the text (UTF-16 or ASCII) clean of everything but symbols.
  /// Where it seldom does (rule lists that most chat brushes against), it is left out for a
  /// while, as it would only add to the full scan; results never depend on it.
  template <typename Text>
  bool ProvesClean(Text text) const {
    if (quickRest_ > 0) {
      --quickRest_;
      return false;
    }
    const bool clean = !prefilter_.MayMatch(text);
    quickCleared_ += clean ? 1 : 0;
    if (++quickTried_ == kQuickSample) {
      if (quickCleared_ < kQuickSample / 4) quickRest_ = kQuickRest;
      quickTried_ = 0;
      quickCleared_ = 0;
    }
    return clean;
  }
  /// Some symbol is made of ASCII units (else all-ASCII texts hold none).
  bool HasAsciiSymbol() const { return !asciiSymbols_.empty(); }
  /// False only when no symbol occurs in the UTF-8 text (it is searched as bytes).
  bool MayHoldSymbol(std::string_view utf8) const {
    if (!utf8SymbolsExact_) return true;
    for (const auto& symbol : utf8Symbols_) {
      if (utf8.find(symbol) != std::string_view::npos) return true;
    }
    return false;
  }
  /// The symbols made of ASCII units only, as bytes.
  const std::vector<std::string>& AsciiSymbols() const { return asciiSymbols_; }

 private:
  TextFilterPatternSet& PartialList(bool allow, bool cyrillic);
  /// Remembers a key for the automaton, which is built in `Finish`.
  void AddKey(std::u16string_view key, uint16_t kinds) { keys_.emplace_back(key, kinds); }

  static constexpr size_t kPhraseFilterBits = 4096;
  static size_t PhraseKey(char16_t first, char16_t second, char16_t last, size_t length) {
    const uint64_t key = first | (uint64_t{second} << 16) | (uint64_t{last} << 32) |
                         (uint64_t{length < 0xFFFF ? length : 0xFFFF} << 48);
    return ((key * 0x9E3779B97F4A7C15ull) >> 52) & (kPhraseFilterBits - 1);
  }

  static size_t LengthBit(size_t length) { return length < 63 ? length : 63; }

  static constexpr uint32_t kQuickSample = 64;
  static constexpr uint32_t kQuickRest = 1024;
  // Every exact, stretchable and wildcard key and the literals of expressions, for one walk
  // per word.
  TextFilterAutomaton automaton_;
  std::vector<std::pair<std::u16string, uint16_t>> keys_;  // in the order of the lists
  bool anyExpression_[2] = {false, false};             // by script: some banned regular expression
  bool expressionWithoutLiteral_[2] = {false, false};  // by script: one that must be run on every word
  TextFilterPrefilter prefilter_;
  mutable uint32_t quickTried_ = 0;
  mutable uint32_t quickCleared_ = 0;
  mutable uint32_t quickRest_ = 0;  // texts left before the quick test is tried again
  TextFilterWordSet phraseStarts_[2];
  std::bitset<kPhraseFilterBits> phraseFilter_[2];
  uint64_t phraseLengths_[2] = {0, 0};  // bit n: a first piece of n units (63: of 63 or more)
  std::vector<std::string> asciiSymbols_;
  std::vector<std::string> utf8Symbols_;
  // Every symbol is well-formed, so that its bytes occur wherever its units do.
  bool utf8SymbolsExact_ = true;
  std::bitset<65536> unspacedFirst_;
  std::unordered_map<char16_t, std::vector<uint32_t>> unspacedByFirst_;
  // Bounded, and dropped with the rules.
  mutable TextFilterVerdicts verdicts_;
  std::vector<std::vector<int>> phrasesByStart_[2];
};

}  // namespace Censorship
