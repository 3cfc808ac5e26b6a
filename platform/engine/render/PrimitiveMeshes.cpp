/*
 * Builds a box mesh face by face: each face lays a square grid over its own two axes, adds its
 * vertices, then joins them into triangles, and normals are worked out from the finished mesh.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine::render {

Mesh PrimitiveMeshes::Box(const Vector3& size, const Vector3& center, int segments) {
  // Past a million quads per face the mesh no longer serves as a stand-in.
  const int n = std::clamp(segments, 1, 1000);
  const Vector3 half = size * 0.5f;
  struct Face {
    Vector3 normal, u, v;
  };
  // u x v points along the normal, so the triangles wind the same way on every face.
  const std::array<Face, 6> faces{{
      {Vector3::right(), Vector3::back(), Vector3::up()},
      {Vector3::left(), Vector3::forward(), Vector3::up()},
      {Vector3::up(), Vector3::right(), Vector3::back()},
      {Vector3::down(), Vector3::right(), Vector3::forward()},
      {Vector3::forward(), Vector3::right(), Vector3::up()},
      {Vector3::back(), Vector3::left(), Vector3::up()},
  }};
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // With n = 2 this is 54 vertices and 144 indices; at the limit of 1000 both counts still fit an
  // int.
  vertices.reserve(static_cast<size_t>(6 * (n + 1) * (n + 1)));
  triangles.reserve(static_cast<size_t>(6 * n * n * 6));
  for (const Face& f : faces) {
    const int base = static_cast<int>(vertices.size());
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(n) * 2 - 1;
        float b = static_cast<float>(j) / static_cast<float>(n) * 2 - 1;
        // A point on the cube from -1 to 1: a and b run over the face while the normal holds the
        // third axis at its end. Half the size then scales it.
        Vector3 unit = f.normal + f.u * a + f.v * b;
        vertices.push_back(center + Vector3::Scale(unit, half));
      }
    }
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        int p = base + j * (n + 1) + i;
        int q = p + n + 1;
        // For n = 1 on the first face, p = 0 and q = 2 give the triangles 0, 1, 2 and 1, 3, 2.
        triangles.insert(triangles.end(), {p, p + 1, q, p + 1, q + 1, q});
      }
    }
  }
  Mesh mesh;
  mesh.name = "Box";
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  return mesh;
}

}  // namespace engine::render
