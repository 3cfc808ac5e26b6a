#include "community/ModerationStore.h"

#include <unicode/unistr.h>

namespace Moderation {

void ModerationStore::WriteText(std::string_view key, std::string_view text) {
  engine::PlayerPrefs::SetString(key, text);
  engine::PlayerPrefs::Save();
}

std::u16string ModerationStore::ToUtf16(std::string_view text) {
  const auto unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return std::u16string(unicode.getBuffer(), static_cast<size_t>(unicode.length()));
}

}  // namespace Moderation
