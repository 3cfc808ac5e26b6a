#pragma once

#include <atomic>

#include "engine/jobs/NativeArray.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace CarDamage {

/// Per vertex of one mesh: one hit's dent and scratch. Every vertex writes only its own entries;
/// the mesh's flag is only ever raised.
struct DamageJob {
  engine::jobs::NativeArray<engine::Vector3> Verticess;
  engine::jobs::NativeArray<engine::Color> VerticesColor;
  engine::jobs::NativeArray<engine::Vector3> InitialVerticess;
  engine::jobs::NativeArray<float> MaxDistances;
  /// Impact point, mesh space.
  engine::Vector3 localPos;
  /// Push vector, mesh space, at most clampedColMag long.
  engine::Vector3 clampedTranslation;
  float surfaceDot = 0;
  /// Set when any vertex moved.
  engine::jobs::NativeArray<std::atomic<bool>> meshDamaged;
  /// The hit's strength.
  float clampedColMag = 0;
  float massFactor = 1;
  float scratchesFactor = 7;

  void Execute(int index) const;
};

}  // namespace CarDamage
