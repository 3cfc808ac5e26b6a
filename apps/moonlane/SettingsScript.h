#pragma once

#include <optional>
#include <string>
#include <string_view>

/// One setting the command line changes, by its preference key ("Quality=2").
struct SettingChange {
  std::string key;
  float value = 0;
};

class SettingsManager;

/// What the program prints of the settings and how an option changes one: on the settings
/// screen's own controls, exactly as the player's tap or drag would.
class SettingsScript {
 public:
  /// "Key=Value" for a key of the settings screen and a number; none otherwise.
  static std::optional<SettingChange> Parse(std::string_view text);
  /// The keys Parse knows, comma-separated, for the help text.
  static std::string KnownKeys();
  /// The value is one the settings screen can set (a choice it offers, a slider's reach); why
  /// not in `why`, with the range. Needs the game's data, so call once the start scene is up.
  static bool Check(const SettingChange& change, std::string& why);
  /// Taps the choice or moves the slider of the change on the open screen; false (and why in
  /// `refused`, when the screen has the control) when it cannot.
  static bool Apply(SettingsManager& screen, const SettingChange& change, std::string& refused);
  /// One line per group of the settings in force.
  static std::string Report(std::string_view title);
};
