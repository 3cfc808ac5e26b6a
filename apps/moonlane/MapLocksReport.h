#pragma once

#include <set>
#include <string>

/// Prints the menu's map buttons as a player sees them: open, or locked with the distance still
/// to drive; and each map a run opened since the menu was last shown.
class MapLocksReport {
 public:
  /// Call once the main menu scene is up.
  void MenuShown();

 private:
  std::set<std::string> locked_;
  bool seen_ = false;
};
