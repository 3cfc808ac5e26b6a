#pragma once

namespace GameInput {

/// Hides the on-screen driving controls while a keyboard or gamepad is in use (when auto-hide is on).
class TouchControlsPolicy {
 public:
  static constexpr const char* PrefsKey = "HideTouchControls";

  /// Read once from the plain preferences (default on), then served from the cache.
  static bool AutoHide();
  static void SetAutoHide(bool value);
  static bool ShowDrivingControls();
};

}  // namespace GameInput
