#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The engine's plain key-value preferences. Entries live in memory and reach the preferences
/// file (prefs.sqlite3 in the data folder) on Save, when the application pauses and when it quits;
/// a process that dies loses only what was never saved. Reading an entry of another type (an int
/// read of a text entry) gives the default, as the engine does.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  /// The int under the key, or def when absent or not an int.
  static int GetInt(std::string_view key, int def = 0);
  static void SetFloat(std::string_view key, float value);
  /// The float under the key, or def when absent or not a float.
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  /// The text under the key, or def when absent or not a text.
  static std::string GetString(std::string_view key, std::string_view def = "");
  /// True when an entry of any type exists under the key.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// Removes every entry (encrypted entries included; they live in this store too).
  static void DeleteAll();
  /// Writes every change since the last save to the file in one transaction. A failed write is
  /// logged and its changes stay pending for the next save.
  static void Save();
};

}  // namespace engine
