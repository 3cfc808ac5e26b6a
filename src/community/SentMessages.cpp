/*
 * Keeps a bounded list of sent messages and judges spam from it on demand, first by timing, then
 * by repeated text.
 */
#include "community/SentMessages.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/text/Utf16.h"

namespace Moderation {
namespace {

// Ordinal comparison ignoring case: code point by code point after simple upper-casing, as the
// base library's ordinal-ignore-case does (no culture, no expansions).
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  // Sizes are in UTF-16 units, so texts whose case forms differ in length never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    UChar32 x = 0, y = 0;
    size_t j = i;
    U16_NEXT(a.data(), i, a.size(), x);
    U16_NEXT(b.data(), j, b.size(), y);
    if (i != j || u_toupper(x) != u_toupper(y)) return false;
  }
  return true;
}

}  // namespace

void SentMessages::Add(std::string text, float time) {
  messages.push_back({std::move(text), time});
  if (static_cast<int>(messages.size()) > MaxMessages) messages.erase(messages.begin());
}

bool SentMessages::IsSpam() const {
  const int n = static_cast<int>(messages.size());
  // Compares the ends of each five-message window, relying on messages being added in time order:
  // times 0, 5, 12, 20, 30 span 30 s and count as spam.
  for (int i = 0; i + BurstCount - 1 < n; ++i)
    if (messages[i + BurstCount - 1].time - messages[i].time <= BurstSeconds) return true;
  std::vector<std::u16string> texts;
  texts.reserve(n);
  for (const auto& m : messages) texts.push_back(engine::text::ToUtf16(m.text));
  // Counts later equals only, so three equal texts are found at the first one, when equalLater
  // reaches 2.
  for (int i = 0; i < n; ++i) {
    int equalLater = 0;
    for (int j = i + 1; j < n; ++j)
      if (EqualsIgnoreCase(texts[i], texts[j]) && ++equalLater >= RepeatCount - 1) return true;
  }
  return false;
}

}  // namespace Moderation
