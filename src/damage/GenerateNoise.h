#pragma once

#include "engine/jobs/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace CarDamage {

/// Per vertex of one mesh: how far it may ever move from its undamaged place, drawn from smooth
/// noise over the body so that dents come out uneven.
struct GenerateNoise {
  /// Output: one dent limit per vertex, metres.
  engine::jobs::NativeArray<float> Noise;
  /// The undamaged positions, mesh space.
  engine::jobs::NativeArray<engine::Vector3> Verticess;
  engine::Matrix4x4 LocalToParent = engine::Matrix4x4::identity();
  float tile = 2.1f;
  float minDistance = 0.12f;
  float maxDistance = 0.3f;

  void Execute(int index) const;
};

}  // namespace CarDamage
