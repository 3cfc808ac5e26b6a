/*
 * Works out, for all 65536 UTF-16 units, what the filter needs to know about each, so later
 * questions are array reads rather than ICU calls. The constructor's passes build on each other:
 * class bits and folds come first, then the packed entries that combine them, then the look-alike
 * readings, which start as identity and are overwritten from the two lists. Get hands out the
 * single const instance.
 */
#include "community/TextFilterChars.h"

#include <cstdint>

#include <unicode/uchar.h>

#include "community/TextFilter.h"

namespace Censorship {
namespace {

bool IsApostrophe(char16_t c) {
  return c == 0x0027 || c == 0x0060 || c == 0x00B4 || c == 0x02BC || c == 0x2018 || c == 0x2019;
}

bool InUnspacedRange(char16_t c) {
  return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

// `from` indexes readings_ unchecked, so it must stay below kReadingRange; `second` is 0 when
// there is only one reading.
struct ReadingEntry {
  char16_t from;
  char16_t first;
  char16_t second;
};

// Look-alikes read in the Latin script.
constexpr ReadingEntry kLatinReadings[] = {
    {u'$', u's', 0},    {u'0', u'o', 0},    {u'1', u'i', u'l'}, {u'3', u'e', 0},
    {u'4', u'a', 0},    {u'5', u's', 0},    {u'7', u't', 0},    {u'8', u'b', 0},
    {u'@', u'a', 0},    {u'а', u'a', 0},    {u'в', u'b', 0},    {u'г', u'r', 0},
    {u'е', u'e', 0},    {u'и', u'u', 0},    {u'к', u'k', 0},    {u'м', u'm', 0},
    {u'н', u'h', 0},    {u'о', u'o', 0},    {u'п', u'n', 0},    {u'р', u'p', 0},
    {u'с', u'c', 0},    {u'т', u't', 0},    {u'у', u'y', 0},    {u'х', u'x', 0},
    {u'ш', u'w', 0},    {u'ь', u'b', 0},    {u'ѕ', u's', 0},    {u'і', u'i', 0},
    {u'ј', u'j', 0},    {u'ӏ', u'l', 0},    {u'ԁ', u'd', 0},
};

// Look-alikes read in the Cyrillic script.
constexpr ReadingEntry kCyrillicReadings[] = {
    {u'0', u'о', 0},    {u'3', u'з', 0},    {u'4', u'ч', 0},    {u'6', u'б', 0},
    {u'9', u'я', 0},    {u'@', u'а', 0},    {u'a', u'а', 0},    {u'b', u'б', u'в'},
    {u'c', u'с', 0},    {u'd', u'д', 0},    {u'e', u'е', 0},    {u'f', u'ф', 0},
    {u'g', u'г', 0},    {u'h', u'х', u'н'}, {u'i', u'и', 0},    {u'j', u'й', 0},
    {u'k', u'к', 0},    {u'l', u'л', 0},    {u'm', u'м', 0},    {u'n', u'п', u'н'},
    {u'o', u'о', 0},    {u'p', u'р', u'п'}, {u'r', u'г', u'р'}, {u's', u'с', 0},
    {u't', u'т', 0},    {u'u', u'и', u'у'}, {u'v', u'в', 0},    {u'w', u'ш', 0},
    {u'x', u'х', 0},    {u'y', u'у', u'й'}, {u'z', u'з', 0},    {u'і', u'и', 0},
};

}  // namespace

// The function-local static is initialized once even when threads race for the first call.
const TextFilterChars& TextFilterChars::Get() {
  static const TextFilterChars chars;
  return chars;
}

TextFilterChars::TextFilterChars() : info_(65536), fold_(65536), readings_(kReadingRange) {
  static_assert(TextFilter::Accented.size() == 118 && TextFilter::Unaccented.size() == 118);
  // The counter is wider than char16_t, which would wrap to 0 after 65535 and never end the loop.
  for (uint32_t u = 0; u < 65536; ++u) {
    const auto c = static_cast<char16_t>(u);
    const int8_t type = u_charType(c);
    uint8_t bits = 0;
    if (u_isUWhiteSpace(c) || type == U_CONTROL_CHAR) bits |= kSpace;
    if (u_isalpha(c)) bits |= kLetter | kWord;
    if (type == U_DECIMAL_DIGIT_NUMBER || c == u'@' || c == u'$') bits |= kWord;
    if (c >= 0x0400 && c <= 0x052F) bits |= kCyrillic;
    if (InUnspacedRange(c)) bits |= kUnspaced;
    // Set on the raw lowercase unit only: "A" has no kVowel itself, but its entry shows it through
    // the folded unit's bits.
    if (c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' || c == u'y') bits |= kVowel;

    char16_t folded = c;
    if (IsApostrophe(c) || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
        type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) {
      bits |= kDropped;
    } else {
      // Order matters: fullwidth U+FF21 becomes "A" (0x41) here, then "a" below, and only then is
      // it looked up among the accented letters.
      if (c >= 0xFF01 && c <= 0xFF5E) folded = static_cast<char16_t>(c - 0xFF01 + 0x21);
      // Surrogate units have no case; u_tolower leaves them as they are.
      folded = static_cast<char16_t>(u_tolower(folded));
      const auto at = TextFilter::Accented.find(folded);
      if (at != std::u16string_view::npos) folded = TextFilter::Unaccented[at];
    }
    info_[u] = bits;
    fold_[u] = folded;
  }
  entries_.resize(65536);
  for (uint32_t u = 0; u < 65536; ++u) {
    // Needs a second pass, as a fold may point to a unit the first has not reached. "A" gives
    // 0x4C0C0061: fold 0x61, own bits 4+8, folded bits 4+8+64.
    entries_[u] = fold_[u] | (static_cast<uint32_t>(info_[u]) << 16) | (static_cast<uint32_t>(info_[fold_[u]]) << 24);
  }
  // Slots 0 and 1 are Latin, 2 and 3 Cyrillic. "1" ends up as {i, l, 1, 0}.
  for (uint32_t u = 0; u < kReadingRange; ++u) readings_[u] = {static_cast<char16_t>(u), 0, static_cast<char16_t>(u), 0};
  for (const auto& r : kLatinReadings) readings_[r.from][0] = r.first, readings_[r.from][1] = r.second;
  for (const auto& r : kCyrillicReadings) readings_[r.from][2] = r.first, readings_[r.from][3] = r.second;
}

}  // namespace Censorship
