#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The encrypted preferences package: typed entries kept in the plain preferences, each value
/// enciphered with AES-256-GCM under the key of the setting "encryptedPrefs.key" (64 hex digits)
/// with a fresh nonce per write. The entry's key and type are authenticated with it, so a value
/// moved to another key or altered reads as the default (with a warning). Entries reach the file
/// with the plain preferences' saves.
class EncryptedPrefs {
 public:
  /// Reads the key from the settings; runs as a load-time hook before the first scene. Calls made
  /// before it initialise on first use. Without a valid key, reads give defaults and writes are dropped (logged).
  static void Init();

  static void SetInt(std::string_view key, int value);
  /// The int under the key, or def when absent, of another type or failing authentication.
  static int GetInt(std::string_view key, int def = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  /// True when an entry exists under the key, whether or not it deciphers.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// Flushes the preferences to the file (the plain preferences' Save).
  static void Save();
};

}  // namespace engine
