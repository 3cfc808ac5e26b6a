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
  struct Span {
    int32_t start = 0;
    int32_t end = 0;
    int32_t Length() const { return end - start; }
  };

  /// Scans the text; with a mask (one flag per unit) marks every hit, else stops at the first.
  /// Returns whether anything banned was found. Unless `quick` is off, a text that the rules'
  /// quick test proves clean is not split at all (the result is the same).
  bool Run(const Rules& rules, std::u16string_view text, uint8_t* mask, bool quick = true);
  /// The same for a text of ASCII bytes only, which are their own UTF-16 units.
  bool RunAscii(const Rules& rules, std::string_view text, uint8_t* mask, bool quick = true);

 private:
  bool Done() const { return found && mask == nullptr; }
  bool IsShielded(int32_t letter) const { return anyShielded && shielded[static_cast<size_t>(letter)]; }
  void Start(const Rules& rules, uint8_t* mask);
  /// Everything after the symbols and the split.
  bool Scan();
  void MatchSymbols();
  template <typename Unit>
  void Split(const Unit* in, size_t size);
  void MatchWords();
  void MatchSpaced();
  void MatchSplitWords();
  void MatchPhrases();
  bool IsAllowed(Span span);
  void Test(Span span, bool partial);
  bool Breaks(Span span, bool partial);
  bool Decide(Span span, bool partial);
  bool Matches(Span span, bool cyrillic, bool partial);
  void MatchUnspaced(Span span);
  bool HasUnspaced(Span span) const;
  void Hit(Span span);
  bool IsShortWord(size_t chunk) const;
  bool IsAllCyrillic(Span span) const;
  bool IsLoneConsonant(Span span) const;
  std::u16string_view Text(Span span) const;
  /// Writes the reading into `out` (reused buffer) and returns a view of it.
  std::u16string_view PlainReading(Span span, bool cyrillic, std::u16string& out) const;
  std::u16string_view ChunkReading(size_t chunk, bool cyrillic);

  /// Storage kept from text to text: sizing it for a new text leaves old contents in place
  /// instead of clearing them, since every entry in use is written first.
  template <typename T>
  struct Buffer {
    std::vector<T> storage;
    size_t count = 0;

    T* Prepare(size_t capacity) {
      if (storage.size() < capacity) storage.resize(capacity);
      count = 0;
      return storage.data();
    }
    size_t size() const { return count; }
    T& operator[](size_t i) { return storage[i]; }
    const T& operator[](size_t i) const { return storage[i]; }
    const T* data() const { return storage.data(); }
    const T* begin() const { return storage.data(); }
    const T* end() const { return storage.data() + count; }
  };

  const Rules* rules = nullptr;
  const TextFilterChars* chars = nullptr;
  std::u16string_view text;
  uint8_t* mask = nullptr;
  Buffer<char16_t> letters;
  Buffer<int32_t> origins;
  Buffer<Span> words;
  Buffer<Span> chunks;
  /// What the splitter learnt about a chunk beside its span.
  struct ChunkFacts {
    int32_t shortestWord;
    bool split;    // more than one word
    uint8_t info;  // class bits of its letters, or'ed
  };
  Buffer<ChunkFacts> chunkFacts;
  std::vector<uint8_t> shielded;
  bool anyShielded = false;
  uint8_t textInfo = 0;  // class bits of all letters, or'ed: most texts have no Cyrillic or unspaced letter
  bool found = false;

  // Scratch reused between calls.
  std::u16string reading;
  std::u16string plain;
  std::vector<int32_t> ambiguous;
  std::u16string chunkReadings[2];
  std::vector<Span> chunkReadingSpans[2];  // into chunkReadings; start -1 until computed
  // Per unspaced entry: the search's generation and where the entry may next occur.
  std::vector<std::pair<uint32_t, int32_t>> unspacedNext;
  uint32_t unspacedGeneration = 0;
};

}  // namespace Censorship
