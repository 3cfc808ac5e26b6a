#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Configuration values (cipher keys, API keys, client ids, placeholder tokens), read from
/// assets/config/settings.json and overridden key by key by <data dir>/config/settings.json.
/// Both files are one flat JSON object: {"tuning.cipherKey": "...", ...}. Values are never logged.
class Settings {
 public:
  /// The value of the key, or nothing when neither file sets it. Numbers and booleans read as text.
  static std::optional<std::string> Get(std::string_view key);
  /// The value of the key, or the fallback.
  static std::string GetOr(std::string_view key, std::string_view fallback);
};

}  // namespace engine
