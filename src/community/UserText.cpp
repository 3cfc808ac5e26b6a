/*
 * Normalizes typed text in one pass over UTF-16 units and offers UTF-8 wrappers around that pass.
 * ForDisplay cleans and cuts before it censors, so the filter judges the text at its final cut,
 * without format characters between letters.
 */
#include "community/UserText.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "community/TextFilter.h"
#include "community/TextFilterChars.h"

namespace Censorship {

std::u16string UserText::Clean(std::u16string_view text, int maxLength) {
  std::u16string out;
  if (text.empty() || maxLength <= 0) return out;
  const auto limit = static_cast<size_t>(maxLength);
  const auto& chars = TextFilterChars::Get();
  bool pendingSpace = false;
  int marks = 0;
  for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
    const char16_t c = text[i];
    if (chars.Has(c, TextFilterChars::kSpace)) {
      // Whitespace is only noted here and written before the next kept character, so leading and
      // trailing runs vanish.
      pendingSpace = !out.empty();
      continue;
    }
    const int8_t type = u_charType(c);
    if (type == U_FORMAT_CHAR) continue;
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK) {
      // Counts marks in a row; any other character that gets this far resets the count, while a
      // skipped format character does not.
      if (++marks > MaxCombiningMarks) continue;
    } else {
      marks = 0;
    }
    size_t units = 1;
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
      units = 2;
    } else if (U16_IS_SURROGATE(c)) {
      continue;  // a lone half of a pair shows as garbage
    }
    // A pair is never split, and a pending space never ends the text.
    if (out.size() + (pendingSpace ? 1 : 0) + units > limit) break;
    // With a limit of 5, "abcd", a space and a surrogate pair would need 7 units, so the result
    // ends at "abcd" without the space.
    if (pendingSpace) out.push_back(u' ');
    out.append(text.substr(i, units));
    // The loop's own increment covers the first unit.
    i += units - 1;
    pendingSpace = false;
  }
  return out;
}

std::string UserText::Clean(std::string_view text, int maxLength) {
  if (text.empty()) return {};
  return ToUtf8(Clean(ToUtf16(text), maxLength));
}

std::string UserText::ForDisplay(std::string_view text, int maxLength) {
  if (text.empty()) return {};
  return ToUtf8(TextFilter::Censor(std::u16string_view(Clean(ToUtf16(text), maxLength))));
}

std::string UserText::EscapeRichText(std::string_view text) {
  // Searching bytes is enough, since UTF-8 never uses this value inside a longer sequence.
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 32);
  for (const char c : text) {
    if (c == '<') {
      out += "<noparse><</noparse>";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace Censorship
