#pragma once

#include <cstdint>
#include <limits>

namespace WindshieldEffects {

/// What the glass blur does in one camera's frame.
enum class BlurScheduleAction { Run, Idle, Release };

/// When the glass blur runs and when its textures go back: it runs while switched on or while a
/// lens-drop request is at most one frame old, and frees its textures once after 10 s idle.
class BlurSchedule {
 public:
  static constexpr float ReleaseDelaySeconds = 10;
  static constexpr int kNoRequest = std::numeric_limits<std::int32_t>::min();
  /// disabledSince while the blur runs.
  static constexpr float kRunning = -1;
  /// disabledSince once the textures were freed, so the release happens once per idle period.
  static constexpr float kReleased = std::numeric_limits<float>::max();

  /// Decides one frame and advances `disabledSince` (unscaled seconds).
  static BlurScheduleAction Step(bool enabled, int requestFrame, int frame, float unscaledTime,
                                 float& disabledSince);
  /// Levels actually built for an `iterations` setting: 1..7.
  static int ClampIterations(int iterations);
};

}  // namespace WindshieldEffects
