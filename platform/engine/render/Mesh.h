#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshUpdateFlags.h"

namespace engine::render {

/// Vertex data of a drawable shape: positions, colours, normals and triangles, with its box in
/// its own space. Copyable, so a mesh filter can take its own copy of a shared mesh.
class Mesh {
 public:
  std::string name;

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  /// Replaces the positions; the box follows unless the flags skip it. Colours and normals of a
  /// different length are dropped, as the vertex count changed.
  void SetVertices(std::span<const Vector3> vertices, MeshUpdateFlags flags = MeshUpdateFlags::Default);

  /// Empty, or one colour per vertex.
  const std::vector<Color>& colors() const { return colors_; }
  /// Refused (logged) unless there is one colour per vertex or none.
  void SetColors(std::span<const Color> colors, MeshUpdateFlags flags = MeshUpdateFlags::Default);

  /// Texture coordinates of channel 0: empty, or one per vertex.
  const std::vector<Vector2>& uv() const { return uv_; }
  /// Refused (logged) unless there is one coordinate per vertex or none; only channel 0 is kept.
  void SetUVs(int channel, std::span<const Vector2> uvs);
  /// Mesh-space area over texture area of the channel's triangles; 0 without coordinates.
  float GetUVDistributionMetric(int channel) const;

  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  /// Three vertex indices per triangle; refused (logged) when an index is out of range, unless
  /// the flags skip the check.
  void SetTriangles(std::span<const int> triangles, MeshUpdateFlags flags = MeshUpdateFlags::Default);

  /// Per-vertex normals from the area-weighted normals of the triangles around each vertex.
  void RecalculateNormals();
  /// The box around the vertices (zero for an empty mesh).
  void RecalculateBounds(MeshUpdateFlags flags = MeshUpdateFlags::Default);
  /// The box in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }

  /// Marks the mesh as rewritten often.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  /// Removes every vertex, colour, normal and triangle.
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace engine::render
