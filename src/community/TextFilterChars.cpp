#include "community/TextFilterChars.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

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

const TextFilterChars& TextFilterChars::Get() {
  static const TextFilterChars chars;
  return chars;
}

TextFilterChars::TextFilterChars() : info_(65536), fold_(65536), readings_(kReadingRange) {
  static_assert(TextFilter::Accented.size() == 118 && TextFilter::Unaccented.size() == 118);
  for (uint32_t u = 0; u < 65536; ++u) {
    const auto c = static_cast<char16_t>(u);
    const int8_t type = u_charType(c);
    uint8_t bits = 0;
    if (u_isUWhiteSpace(c) || type == U_CONTROL_CHAR) bits |= kSpace;
    if (u_isalpha(c)) bits |= kLetter | kWord;
    if (type == U_DECIMAL_DIGIT_NUMBER || c == u'@' || c == u'$') bits |= kWord;
    if (c >= 0x0400 && c <= 0x052F) bits |= kCyrillic;
    if (InUnspacedRange(c)) bits |= kUnspaced;
    if (c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' || c == u'y') bits |= kVowel;

    char16_t folded = c;
    if (IsApostrophe(c) || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
        type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) {
      bits |= kDropped;
    } else {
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
    entries_[u] = fold_[u] | (static_cast<uint32_t>(info_[u]) << 16) | (static_cast<uint32_t>(info_[fold_[u]]) << 24);
  }
  for (uint32_t u = 0; u < kReadingRange; ++u) readings_[u] = {static_cast<char16_t>(u), 0, static_cast<char16_t>(u), 0};
  for (const auto& r : kLatinReadings) readings_[r.from][0] = r.first, readings_[r.from][1] = r.second;
  for (const auto& r : kCyrillicReadings) readings_[r.from][2] = r.first, readings_[r.from][3] = r.second;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  ToUtf16(text, out);
  return out;
}

void ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  if (text.size() > static_cast<size_t>(INT32_MAX)) return;
  out.resize(text.size());
  size_t i = 0;
  for (; i < text.size() && static_cast<unsigned char>(text[i]) < 0x80; ++i) out[i] = static_cast<char16_t>(text[i]);
  if (i == text.size()) return;
  // Well-formed sequences are decoded here; ICU's converter takes over from the first one that
  // is not, so that it alone decides what replaces bad bytes.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t o = i;
  const auto trail = [&](size_t at) { return at < size && (bytes[at] & 0xC0) == 0x80; };
  while (i < size) {
    const unsigned b = bytes[i];
    if (b < 0x80) {
      out[o++] = static_cast<char16_t>(b);
      i += 1;
    } else if (b >= 0xC2 && b <= 0xDF && trail(i + 1)) {
      out[o++] = static_cast<char16_t>((b & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && trail(i + 1) && trail(i + 2)) {
      const unsigned c = (b & 0x0F) << 12 | (bytes[i + 1] & 0x3Fu) << 6 | (bytes[i + 2] & 0x3Fu);
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) break;
      out[o++] = static_cast<char16_t>(c);
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4 && trail(i + 1) && trail(i + 2) && trail(i + 3)) {
      const unsigned c = (b & 0x07) << 18 | (bytes[i + 1] & 0x3Fu) << 12 | (bytes[i + 2] & 0x3Fu) << 6 |
                         (bytes[i + 3] & 0x3Fu);
      if (c < 0x10000 || c > 0x10FFFF) break;
      out[o++] = static_cast<char16_t>(0xD7C0 + (c >> 10));
      out[o++] = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
      i += 4;
    } else {
      break;
    }
  }
  if (i == size) {
    out.resize(o);
    return;
  }
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  const auto rest = text.substr(i);
  u_strFromUTF8WithSub(out.data() + o, static_cast<int32_t>(out.size() - o), &length, rest.data(),
                       static_cast<int32_t>(rest.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) {
    out.clear();
    return;
  }
  out.resize(o + static_cast<size_t>(length));
}

std::string ToUtf8(std::u16string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX / 3)) return {};
  std::string out(text.size(), '\0');
  size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  if (i == text.size()) return out;
  const auto rest = text.substr(i);
  out.resize(i + rest.size() * 3);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data() + i, static_cast<int32_t>(out.size() - i), &length, rest.data(),
                     static_cast<int32_t>(rest.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(i + static_cast<size_t>(length));
  return out;
}

}  // namespace Censorship
