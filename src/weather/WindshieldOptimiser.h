#pragma once

#include <array>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

namespace engine::render {
class Camera;
class Renderer;
}  // namespace engine::render
class RainObject;

/// The windshield scheduler shared by every car: at most one windshield's droplets advance per
/// tick of 0.033 s, among those on screen, close enough to matter and showing rain; the biggest
/// on screen first, and one passed over is favoured next time.
class WindshieldOptimiser : public engine::MonoBehaviour {
 public:
  static constexpr float Interval = 0.033f;
  static constexpr int MaxConcurrentTicks = 1;
  static constexpr float SkippedTickDistancePenalty = 3.5f;
  static constexpr const char* UseRainWindshieldKey = "UseRainWindshield";

  /// Set with the car, before the scheduler wakes.
  engine::Ref<RainObject> _rainObject;

  /// One tick of this car's windshield: starts its first surface's step without waiting for it.
  virtual void PerformFixedRateLogic();
  /// The share of the screen height that 1.5 m of windshield covers; float maximum when off
  /// screen. `close` tells whether it is big enough to be worth a tick at its angle.
  float GetRelativeScreenSize(const engine::render::Camera* camera, bool& close) const;
  /// Whether the renderer's world box lies within the camera's six frustum planes.
  static bool IsObjectInFrustum(const engine::render::Camera* camera, const engine::render::Renderer* renderer);
  /// The least screen size that counts as close for a windshield facing the camera by `facing` (-1..1).
  static float CloseEnoughSize(float facing);

  float timer() const { return _timer; }
  float phase() const { return _phase; }
  int instanceIndex() const { return _instanceIndex; }
  int skippedTicks() const { return _skippedTicks; }
  float cachedDistance() const { return _cachedDistance; }
  /// Every live scheduler in creation order.
  static const std::vector<WindshieldOptimiser*>& AllInstances();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ProcessAll();
  bool FirstSurfaceStarted() const;

  float _timer = 0;
  float _phase = 0;
  int _instanceIndex = 0;
  int _skippedTicks = 0;
  float _cachedDistance = 0;
  bool _useRainWindshield = false;
};
