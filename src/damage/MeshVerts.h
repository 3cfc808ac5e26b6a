#pragma once

#include "engine/jobs/NativeArray.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace CarDamage {

/// The job-side copy of one deformable mesh.
struct MeshVerts {
  engine::jobs::NativeArray<engine::Vector3> verts;
  engine::jobs::NativeArray<engine::Color> colors;
  engine::jobs::NativeArray<engine::Vector3> initialVerts;
  /// The mesh's transform relative to its parent; identity without one.
  engine::Matrix4x4 localToParent = engine::Matrix4x4::identity();
};

}  // namespace CarDamage
