#pragma once

/// Turns analytics on at every launch and tells the SDK whether this is the first launch.
class AnalyticsActivator {
 public:
  static constexpr bool EventsEnabled = true;
  /// Load-time hook before the first scene.
  static void Activate();
  /// Reads and sets the once-flag "TallyFirstTime" (flushed at once); true on the first launch.
  static bool IsFirstLaunch();
};
