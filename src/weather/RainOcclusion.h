#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Weather {

/// A cover probe: casts rays straight up from a small circle and reports the share that hit
/// something, so bridges, tunnels and garages keep the rain off.
class RainOcclusion : public engine::MonoBehaviour {
 public:
  /// Cast along the object's own up instead of world up.
  bool useLocalUp = false;
  /// Rays per frame; fewer than 1 casts one.
  int samplesCount = 4;
  /// Radius of the ray circle, metres.
  float circleRadius = 1;
  /// Cast around `overridePosition` (world) instead of the object's position.
  bool isOverridePosition = false;
  engine::Vector3 overridePosition;

  /// Share of the rays that hit, 0..1.
  float Occlusion() const { return occlusion_; }
  float OneMinusOcclusion() const { return 1 - occlusion_; }

  void Start() override;
  void Update() override;

 private:
  int Samples() const { return samplesCount < 1 ? 1 : samplesCount; }

  std::vector<engine::Vector3> sampleOffsets;
  float occlusion_ = 0;
};

}  // namespace Weather
