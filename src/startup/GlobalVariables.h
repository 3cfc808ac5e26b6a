#pragma once

#include <optional>
#include <string>
#include <vector>

/// Process-wide start-up values: the app versions the remote configuration allows.
class GlobalVariables {
 public:
  /// Nothing (every version allowed) until a fetched configuration sets it.
  static std::optional<std::vector<std::string>> AllowedVersions;
  /// True when the list is nothing or empty, else when it holds this app's version exactly.
  static bool IsAllowedVersion();
  /// Load-time hook before the first scene: initialises the encrypted preferences.
  static void LoadHook();
};
