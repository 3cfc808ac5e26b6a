#include "community/SentMessages.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Moderation {
namespace {

// Ordinal comparison ignoring case: code point by code point after simple upper-casing, as the
// base library's ordinal-ignore-case does (no culture, no expansions).
bool EqualsIgnoreCase(const icu::UnicodeString& a, const icu::UnicodeString& b) {
  if (a.length() != b.length()) return false;
  for (int32_t i = 0; i < a.length();) {
    UChar32 x = a.char32At(i), y = b.char32At(i);
    if (u_toupper(x) != u_toupper(y)) return false;
    i += U16_LENGTH(x);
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
  for (int i = 0; i + BurstCount - 1 < n; ++i)
    if (messages[i + BurstCount - 1].time - messages[i].time <= BurstSeconds) return true;
  std::vector<icu::UnicodeString> texts;
  texts.reserve(n);
  for (const auto& m : messages) texts.push_back(icu::UnicodeString::fromUTF8(m.text));
  for (int i = 0; i < n; ++i) {
    int equalLater = 0;
    for (int j = i + 1; j < n; ++j)
      if (EqualsIgnoreCase(texts[i], texts[j]) && ++equalLater >= RepeatCount - 1) return true;
  }
  return false;
}

}  // namespace Moderation
