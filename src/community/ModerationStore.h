#pragma once

#include <string>
#include <string_view>

#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"

namespace Moderation {

/// How the moderation records reach the plain preferences, and the UTF-16 view of ids and names.
class ModerationStore {
 public:
  /// The record stored as JSON under the key; the default record when the entry is empty or
  /// not a JSON object.
  template <engine::JsonRecord T>
  static T Load(std::string_view key) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    try {
      if (auto record = engine::JsonUtility::FromJson<T>(text)) return std::move(*record);
    } catch (const engine::JsonError&) {
      // A damaged entry starts over; it is rewritten on the next change.
    }
    return T{};
  }

  /// Writes the record as JSON under the key and flushes the preferences.
  template <engine::JsonRecord T>
  static void Save(std::string_view key, const T& record) {
    WriteText(key, engine::JsonUtility::ToJson(record));
  }

  /// Writes the text under the key and flushes the preferences.
  static void WriteText(std::string_view key, std::string_view text);
};

}  // namespace Moderation
