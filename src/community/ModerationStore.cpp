/*
 * Stores a text in the preferences and saves them at once.
 */
#include "community/ModerationStore.h"

namespace Moderation {

void ModerationStore::WriteText(std::string_view key, std::string_view text) {
  engine::PlayerPrefs::SetString(key, text);
  engine::PlayerPrefs::Save();
}

}  // namespace Moderation
