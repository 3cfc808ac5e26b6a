#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "community/TextFilter.h"

namespace Censorship {

class TextFilterChars;

/// One pass of the filter over one text: splits it into words and chunks, tries every kind of
/// rule on them and, when masking, marks the units to hide. Its buffers are reused between
/// texts; nothing of one text is kept for the next.
class TextFilter::Scanner {
 public:
  /// A half-open range of indexes into the folded letters.
  struct Part {
    int32_t start = 0;
    int32_t end = 0;
    int32_t Length() const { return end - start; }
  };

  /// Scans the text; with a mask (one flag per unit) marks every hit, else stops at the first.
  /// Returns whether anything banned was found.
  bool Run(const Rules& rules, std::u16string_view text, uint8_t* mask);

 private:
  bool Done() const { return found && mask == nullptr; }
  void MatchSymbols();
  void Split();
  void EndWord();
  void EndChunk();
  void MatchWords();
  void MatchSpaced();
  void MatchSplitWords();
  void MatchPhrases();
  bool IsAllowed(Part span);
  void Test(Part span, bool partial);
  bool Breaks(Part span, bool partial);
  bool Decide(Part span, bool partial);
  bool Matches(Part span, bool cyrillic, bool partial);
  void MatchUnspaced(Part span);
  bool HasUnspaced(Part span) const;
  void Hit(Part span);
  bool IsShortWord(size_t chunk) const;
  bool IsAllCyrillic(Part span) const;
  bool IsLoneConsonant(Part span) const;
  std::u16string_view Text(Part span) const;
  /// Writes the reading into `out` (reused buffer) and returns a view of it.
  std::u16string_view PlainReading(Part span, bool cyrillic, std::u16string& out) const;
  std::u16string_view ChunkReading(size_t chunk, bool cyrillic);

  const Rules* rules = nullptr;
  const TextFilterChars* chars = nullptr;
  std::u16string_view text;
  uint8_t* mask = nullptr;
  std::vector<char16_t> letters;
  std::vector<int32_t> origins;
  std::vector<Part> words;
  std::vector<Part> chunks;
  std::vector<uint8_t> splitChunks;
  std::vector<int32_t> shortestWords;
  std::vector<uint8_t> shielded;
  int32_t wordStart = -1;
  int32_t chunkStart = -1;
  int32_t wordsInChunk = 0;
  int32_t shortestWordInChunk = INT32_MAX;
  bool found = false;

  // Scratch reused between calls.
  std::u16string reading;
  std::u16string plain;
  std::vector<int32_t> ambiguous;
  std::u16string chunkReadings[2];
  std::vector<Part> chunkReadingSpans[2];  // into chunkReadings; start -1 until computed
};

}  // namespace Censorship
