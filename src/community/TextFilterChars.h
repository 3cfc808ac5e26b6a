#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Utf16.h"

namespace Censorship {

/// Lookup tables over every UTF-16 unit for the filter's folding, readings and character
/// classes. Built once from ICU's data on first use and never changed.
class TextFilterChars {
 public:
  enum : uint8_t {
    kSpace = 1,      ///< whitespace or control character
    kDropped = 2,    ///< folding gives nothing (apostrophes, marks, format characters)
    kWord = 4,       ///< Unicode letter or digit, "@" or "$"
    kLetter = 8,     ///< Unicode letter
    kCyrillic = 16,  ///< U+0400 to U+052F
    kUnspaced = 32,  ///< Thai, kana and CJK ideographs
    kVowel = 64,     ///< a, e, i, o, u, y
  };

  /// The shared tables, built on first use.
  static const TextFilterChars& Get();

  /// Class bits of the unit itself.
  uint8_t Info(char16_t c) const { return info_[c]; }
  /// Everything the splitter asks about a unit in one load: the folded unit in the low 16 bits,
  /// the unit's own class bits in bits 16 to 23 and those of the folded unit in bits 24 to 31.
  uint32_t Entry(char16_t c) const { return entries_[c]; }
  /// All 65536 entries, for loops that keep the table in a register.
  const uint32_t* Entries() const { return entries_.data(); }
  bool Has(char16_t c, uint8_t bits) const { return (info_[c] & bits) != 0; }
  /// The folded unit; meaningless when the unit has kDropped.
  char16_t Fold(char16_t c) const { return fold_[c]; }
  /// First look-alike reading in the script, or the unit itself when it has none.
  char16_t First(char16_t c, bool cyrillic) const {
    return c < kReadingRange ? readings_[c][cyrillic ? 2 : 0] : c;
  }
  /// Second reading, or 0 when the unit has only one.
  char16_t Second(char16_t c, bool cyrillic) const {
    return c < kReadingRange ? readings_[c][cyrillic ? 3 : 1] : 0;
  }

 private:
  static constexpr char16_t kReadingRange = 0x0530;

  TextFilterChars();

  std::vector<uint8_t> info_;
  std::vector<uint32_t> entries_;
  std::vector<char16_t> fold_;
  std::vector<std::array<char16_t, 4>> readings_;
};

using engine::text::ToUtf16;
using engine::text::ToUtf8;

}  // namespace Censorship
