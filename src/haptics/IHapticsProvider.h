#pragma once

#include <memory>

namespace Corvane {

class HapticEffect;
struct HapticLoop;

/// The output behind Haptics.
class IHapticsProvider {
 public:
  virtual ~IHapticsProvider() = default;
  /// Seconds the output is busy with this one-shot; 0 or less when nothing was played.
  virtual float Play(const std::shared_ptr<HapticEffect>& effect) = 0;
  /// Starts or updates the continuous loop; called every frame while a loop is wanted.
  virtual void SetLoop(const HapticLoop& loop) = 0;
  virtual void StopLoop() = 0;
};

}  // namespace Corvane
