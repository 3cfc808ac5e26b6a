#include "rendering/BlurSchedule.h"

#include <algorithm>

namespace WindshieldEffects {

BlurScheduleAction BlurSchedule::Step(bool enabled, int requestFrame, int frame, float unscaledTime,
                                      float& disabledSince) {
  // Widened so the first frame does not wrap the "at most one frame old" test.
  if (enabled || static_cast<std::int64_t>(requestFrame) >= static_cast<std::int64_t>(frame) - 1) {
    disabledSince = kRunning;
    return BlurScheduleAction::Run;
  }
  if (disabledSince < 0) {
    disabledSince = unscaledTime;
    return BlurScheduleAction::Idle;
  }
  if (unscaledTime - disabledSince >= ReleaseDelaySeconds) {
    disabledSince = kReleased;
    return BlurScheduleAction::Release;
  }
  return BlurScheduleAction::Idle;
}

int BlurSchedule::ClampIterations(int iterations) { return std::clamp(iterations, 1, 7); }

}  // namespace WindshieldEffects
