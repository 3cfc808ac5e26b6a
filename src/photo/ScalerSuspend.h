#pragma once

#include <vector>

namespace engine::render {
class AdaptivePerformanceScaler;
}

namespace Corvane::Drone::PostFX {

/// Holds the adaptive performance scalers still while a photo is taken, so none lowers the
/// quality mid-shot. The pins are shared: they come off when the last holder ends.
class ScalerSuspend {
 public:
  /// Pins every scaler at level 0 for the first holder; nothing when this one already holds or
  /// the service is absent, not initialised, not active or without an indexer.
  void Begin();
  /// Gives the scalers that still exist their old override levels once no one holds.
  void End();
  bool IsHeld() const { return _held; }
  /// Forgets every pin and holder; run once at load, before any scene.
  static void ResetShared();
  static int Holders() { return _holders; }

 private:
  static std::vector<engine::render::AdaptivePerformanceScaler*> _pinned;
  static std::vector<int> _overrides;
  static int _holders;
  std::vector<engine::render::AdaptivePerformanceScaler*> _scratch;
  bool _held = false;
};

}  // namespace Corvane::Drone::PostFX
