#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "community/TextFilter.h"
#include "community/TextFilterPatternSet.h"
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

  /// Indexes of the phrases of a script whose first piece is the given reading.
  /// A remembered verdict of the scanner on these folded letters: 1, 0, or -1 when unknown.
  int CachedVerdict(std::u16string_view letters, bool partial) const;
  void RememberVerdict(std::u16string_view letters, bool partial, bool verdict) const;

  const std::vector<int>* PhrasesStartingWith(std::u16string_view piece, bool cyrillic) const;
  bool HasPhrases(bool cyrillic) const { return !phraseStarts_[cyrillic ? 1 : 0].empty(); }

 private:
  TextFilterPatternSet& PartialList(bool allow, bool cyrillic);

  TextFilterWordSet phraseStarts_[2];
  static constexpr size_t kMaxCachedLetters = 32;
  static constexpr size_t kMaxVerdicts = 16384;
  // Chat repeats its words: verdicts on folded letters, keyed by the letters and the partial
  // flag. Bounded, and dropped with the rules.
  mutable TextFilterWordSet verdictKeys_;
  mutable std::vector<uint8_t> verdicts_;
  mutable std::u16string verdictKey_;
  std::vector<std::vector<int>> phrasesByStart_[2];
};

}  // namespace Censorship
