#pragma once

#include <string>

/// Analytics events of the progression screens. Sent only while the plain preference
/// "TallyEventsEnabled" reads 1 (absent counts as 1); a failing SDK is logged, never thrown on.
class Tally {
 public:
  /// Written by the analytics start-up; readers differ on what an absent key means.
  static constexpr const char* EnabledKey = "TallyEventsEnabled";
  static bool Enabled();
  static void Send(const std::string& name, const std::string& json = "");
  /// Sends without the gate; a failure is logged.
  static void SendUngated(const std::string& name, const std::string& json = "");
};
