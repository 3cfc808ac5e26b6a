/*
 * Converts between UTF-8 and UTF-16, copying a leading ASCII run unit by unit before any real
 * decoding. Towards UTF-16, a hand-written decoder continues up to the first malformed sequence
 * and ICU finishes from there; towards UTF-8, ICU takes everything after the ASCII run. Text over
 * the length limits, or an ICU failure, gives an empty result.
 */
#include "engine/text/Utf16.h"

#include <cstdint>

#include <unicode/ustring.h>

namespace engine::text {

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  ToUtf16(text, out);
  return out;
}

void ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  if (text.size() > static_cast<size_t>(INT32_MAX)) return;
  // One unit per input byte is enough: sequences of one to three bytes give one unit, and four
  // bytes give two.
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
      // Overlong forms and encoded surrogates stop here with i still on the lead byte, so ICU
      // reads the whole sequence again.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) break;
      out[o++] = static_cast<char16_t>(c);
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4 && trail(i + 1) && trail(i + 2) && trail(i + 3)) {
      const unsigned c = (b & 0x07) << 18 | (bytes[i + 1] & 0x3Fu) << 12 | (bytes[i + 2] & 0x3Fu) << 6 |
                         (bytes[i + 3] & 0x3Fu);
      if (c < 0x10000 || c > 0x10FFFF) break;
      // 0xD7C0 is 0xD800 - (0x10000 >> 10), which folds in the usual subtraction: U+1F600 gives
      // 0xD7C0 + 0x7D = 0xD83D, then 0xDC00 | 0x200 = 0xDE00.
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
  // Worst case is three bytes per unit; a surrogate pair needs only four for its two. The limit
  // above keeps this size within int32_t.
  out.resize(i + rest.size() * 3);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data() + i, static_cast<int32_t>(out.size() - i), &length, rest.data(),
                     static_cast<int32_t>(rest.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(i + static_cast<size_t>(length));
  return out;
}

}  // namespace engine::text
