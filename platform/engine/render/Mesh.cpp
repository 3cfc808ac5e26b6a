/*
 * Holds a mesh's vertex arrays and derives its box, normals and texture density from them.
 * Positions come first: colours and texture coordinates are checked against the current vertex
 * count, and so are triangle indices unless the flags skip it. Replacing the positions leaves the
 * triangles alone, so the methods that walk triangles test each index again. Normals are computed
 * only when RecalculateNormals is called.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine::render {

void Mesh::SetVertices(std::span<const Vector3> vertices, MeshUpdateFlags flags) {
  vertices_.assign(vertices.begin(), vertices.end());
  // Each per-vertex array is either empty or as long as the positions. Arrays that still fit are
  // kept as they are, so normals may describe the old shape until they are recalculated.
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (!HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds)) RecalculateBounds(flags);
}

void Mesh::SetColors(std::span<const Color> colors, MeshUpdateFlags) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Debug::LogError("Mesh.colors is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return;
  }
  colors_.assign(colors.begin(), colors.end());
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
  if (channel != 0) return;
  if (!uvs.empty() && uvs.size() != vertices_.size()) {
    Debug::LogError("Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return;
  }
  uv_.assign(uvs.begin(), uvs.end());
}

float Mesh::GetUVDistributionMetric(int channel) const {
  // Also guards the uv_ reads below, which use vertex indices.
  if (channel != 0 || uv_.size() != vertices_.size()) return 0;
  const int count = vertexCount();
  double area = 0, uvArea = 0;
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    area += 0.5 * Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]).magnitude();
    Vector2 u = uv_[b] - uv_[a], v = uv_[c] - uv_[a];
    // Half the absolute 2D cross product, so mirrored texture triangles add area instead of
    // cancelling it.
    uvArea += 0.5 * std::abs(static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x);
  }
  // A triangle with legs of 2 has area 2; mapped to texture legs of 1 it covers 0.5, giving 4.
  // With no texture area the result is 0 rather than a division by zero.
  return uvArea > 0 ? static_cast<float>(area / uvArea) : 0.0f;
}

void Mesh::SetTriangles(std::span<const int> triangles, MeshUpdateFlags flags) {
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    return;
  }
  if (!HasFlag(flags, MeshUpdateFlags::DontValidateIndices)) {
    for (int index : triangles) {
      if (index < 0 || index >= vertexCount()) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
        return;
      }
    }
  }
  // Reached only after the whole list has passed, so a refused call keeps the previous triangles.
  triangles_.assign(triangles.begin(), triangles.end());
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
  const int count = vertexCount();
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Unchecked writes may have left indices that no longer fit the vertices.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // The cross product's length is twice the area, so larger faces weigh more.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += n;
    sums[b] += n;
    sums[c] += n;
  }
  for (auto& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

void Mesh::RecalculateBounds(MeshUpdateFlags) {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting at the first vertex rather than at zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

// The name and the dynamic mark survive.
void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

}  // namespace engine::render
