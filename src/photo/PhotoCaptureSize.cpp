/*
 * Pure calculations that turn a requested photo size into one the device can handle, and choose
 * its sample count and cool-down. They share no state, so each can be called on its own.
 */
#include "photo/PhotoCaptureSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Corvane::Drone::PostFX {

// Halves go to even, so 1.5 becomes x4 and 0.5 becomes x1; NaN fails both tests and ends as x1.
ResolutionMultiplier PhotoCaptureSize::FromIndex(float value) {
  const double r = std::nearbyint(static_cast<double>(value));
  if (r >= 2) return ResolutionMultiplier::x4;
  if (r == 1) return ResolutionMultiplier::x2;
  return ResolutionMultiplier::x1;
}

ResolutionMultiplier PhotoCaptureSize::FromInt(int value) {
  if (value >= 4) return ResolutionMultiplier::x4;
  if (value < 2) return ResolutionMultiplier::x1;
  return ResolutionMultiplier::x2;
}

int PhotoCaptureSize::ClampedMultiplier(int requested, int screenWidth, int screenHeight, int maxTextureSize,
                                        int memoryMB) {
  int m = std::min(requested, 4);
  if (m <= 1) return 1;
  // 64-bit throughout: 8192 MB x 262144 and a 4x photo's bytes both overflow 32 bits.
  const auto fits = [&](int factor) {
    const long long w = static_cast<long long>(screenWidth) * factor;
    const long long h = static_cast<long long>(screenHeight) * factor;
    if (std::max(w, h) > maxTextureSize) return false;
    // 262144 is a quarter of a megabyte in bytes. 2560x1440 at x4 needs 707,788,800 bytes against
    // 536,870,912 allowed on 2048 MB, so x2 is tried and fits.
    return memoryMB <= 0 || w * h * 12 <= static_cast<long long>(memoryMB) * 262144LL;
  };
  while (true) {
    if (fits(m)) return m;
    const int half = m / 2;
    engine::Debug::LogWarning(
        engine::Format("[HighResPhotoTaker] x{0} ({1}x{2}) does not fit this device, ", m,
                       static_cast<int64_t>(screenWidth) * m, static_cast<int64_t>(screenHeight) * m) +
        engine::Format("dropping to x{0}.", half));
    // From 4 the loop tests 2; from 3 or 2 it returns 1 without testing.
    if (m <= 3 || half <= 1) return std::max(half, 1);
    m = half;
  }
}

int PhotoCaptureSize::MsaaFor(int width, int height, int remembered, int limitAbove4K, int offAbovePixels) {
  const int larger = std::max(width, height);
  // Checked first, so it wins even when set below 4000.
  if (larger > offAbovePixels) return 1;
  if (larger <= 4000) return remembered;
  return std::min(remembered, limitAbove4K < 2 ? 1 : limitAbove4K);
}

float PhotoCaptureSize::CooldownSeconds(float elapsed, float factor, float maxSeconds) {
  // A negative maximum counts as 0, because clamp needs its upper bound not below the lower.
  return std::clamp(elapsed * factor, 0.0f, std::max(maxSeconds, 0.0f));
}

}  // namespace Corvane::Drone::PostFX
