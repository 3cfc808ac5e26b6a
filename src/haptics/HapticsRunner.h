#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Corvane {

/// Hidden kept helper that gives Haptics its per-frame ticks: the watchdog and pending effect in
/// Update, the frame's loop decision in LateUpdate (after every component's Update).
class HapticsRunner : public engine::MonoBehaviour {
 public:
  static constexpr const char* ObjectName = "Haptics Runner";
  /// Makes the runner on first need; nothing creates it earlier.
  static void Ensure();

  /// After the components of the default order, so this frame's plays come before a deferred one.
  int ExecutionOrder() const override { return 1000; }
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

}  // namespace Corvane
