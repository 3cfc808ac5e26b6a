#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobsUtility.h"

namespace engine::render {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

// A triangle on the screen in pixels (y up), wound so that its area is positive, with its depth
// (0 near, 1 far) at each corner and its lit colour.
struct ScreenTriangle {
  std::array<float, 3> x, y, d;
  float invArea;
  float r, g, b;
  int minX, minY, maxX, maxY;
};

struct Projection {
  float scaleX, scaleY, width, height, nearPlane, farPlane;

  // Camera-space point (z forward, in front of the near plane) to pixels and depth.
  void Project(const Vector3& v, float& x, float& y, float& d) const {
    x = (v.x / v.z * scaleX + 1) * 0.5f * width;
    y = (v.y / v.z * scaleY + 1) * 0.5f * height;
    d = farPlane * (v.z - nearPlane) / (v.z * (farPlane - nearPlane));
  }
};

// Keeps the part of a convex polygon on the side of z = plane that `keepAbove` names.
int ClipZ(const std::array<Vector3, 8>& in, int count, std::array<Vector3, 8>& out, float plane, bool keepAbove) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3& a = in[static_cast<size_t>(i)];
    const Vector3& b = in[static_cast<size_t>((i + 1) % count)];
    const bool aIn = keepAbove ? a.z >= plane : a.z <= plane;
    const bool bIn = keepAbove ? b.z >= plane : b.z <= plane;
    if (aIn) out[static_cast<size_t>(n++)] = a;
    if (aIn != bIn) {
      const float t = (plane - a.z) / (b.z - a.z);
      Vector3 p = a + (b - a) * t;
      p.z = plane;
      out[static_cast<size_t>(n++)] = p;
    }
  }
  return n;
}

// Pixel rows or columns whose centres (i + 0.5) lie within [lo, hi], cut to the image; lo > hi when none.
void CoveredRange(float lo, float hi, int size, int& first, int& last) {
  const float from = std::clamp(std::ceil(lo - 0.5f), -1.0f, static_cast<float>(size));
  const float to = std::clamp(std::floor(hi - 0.5f), -1.0f, static_cast<float>(size));
  first = std::max(static_cast<int>(from), 0);
  last = std::min(static_cast<int>(to), size - 1);
}

void AddTriangle(std::array<float, 3> x, std::array<float, 3> y, std::array<float, 3> d, const Color& lit,
                 const Projection& p, std::vector<ScreenTriangle>& out) {
  float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
  if (!(std::fabs(area) > 0) || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
    std::swap(d[1], d[2]);
    area = -area;
  }
  ScreenTriangle t{x, y, d, 1.0f / area, lit.r, lit.g, lit.b, 0, 0, 0, 0};
  CoveredRange(std::min({x[0], x[1], x[2]}), std::max({x[0], x[1], x[2]}), static_cast<int>(p.width), t.minX, t.maxX);
  CoveredRange(std::min({y[0], y[1], y[2]}), std::max({y[0], y[1], y[2]}), static_cast<int>(p.height), t.minY, t.maxY);
  if (t.minX > t.maxX || t.minY > t.maxY) return;
  out.push_back(t);
}

Color Lit(const Vector3& faceNormal, const RasterLighting& lighting, const Color& base) {
  const Vector3 n = faceNormal.normalized();
  Color light = lighting.ambient;
  if (lighting.intensity > 0) {
    const float facing = std::max(0.0f, -Vector3::Dot(n, lighting.direction.normalized()));
    light = light + lighting.color * (lighting.intensity * facing);
  }
  return {base.r * light.r, base.g * light.g, base.b * light.b, 1};
}

std::vector<ScreenTriangle> Setup(const RasterScene& scene, const Projection& p) {
  std::vector<ScreenTriangle> out;
  const RasterView& view = scene.view;
  const Quaternion toView = Quaternion::Inverse(view.rotation);
  for (const RasterMesh& mesh : scene.meshes) {
    const int count = static_cast<int>(mesh.vertices.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      std::array<Vector3, 3> world;
      bool valid = true;
      for (size_t k = 0; k < 3; ++k) {
        const int index = mesh.triangles[t + k];
        if (index < 0 || index >= count) {
          valid = false;
          break;
        }
        world[k] = mesh.localToWorld.MultiplyPoint3x4(mesh.vertices[static_cast<size_t>(index)]);
      }
      if (!valid) continue;
      const Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]);
      // Back faces are not drawn: a face is wound clockwise seen from its front, so that its normal
      // (the cross product of its edges) points out of the mesh.
      if (!(normal.sqrMagnitude() > 0) || !(Vector3::Dot(normal, view.position - world[0]) > 0)) continue;
      std::array<Vector3, 8> poly{}, clipped{};
      for (size_t k = 0; k < 3; ++k) poly[k] = toView * (world[k] - view.position);
      if (poly[0].z < p.nearPlane && poly[1].z < p.nearPlane && poly[2].z < p.nearPlane) continue;
      if (poly[0].z > p.farPlane && poly[1].z > p.farPlane && poly[2].z > p.farPlane) continue;
      int n = ClipZ(poly, 3, clipped, p.nearPlane, true);
      n = ClipZ(clipped, n, poly, p.farPlane, false);
      if (n < 3) continue;
      const Color lit = Lit(normal, scene.lighting, mesh.color);
      std::array<float, 8> sx{}, sy{}, sd{};
      for (size_t k = 0; k < static_cast<size_t>(n); ++k) p.Project(poly[k], sx[k], sy[k], sd[k]);
      for (size_t k = 1; k + 1 < static_cast<size_t>(n); ++k)
        AddTriangle({sx[0], sx[k], sx[k + 1]}, {sy[0], sy[k], sy[k + 1]}, {sd[0], sd[k], sd[k + 1]}, lit, p, out);
    }
  }
  return out;
}

// Edges that a pixel centre on them still belongs to: the left and top edges of the triangle,
// so two triangles sharing an edge never both draw, nor both skip, a pixel on it.
bool OwnsTies(float dx, float dy) { return dy < 0 || (dy == 0 && dx < 0); }

// 0..1 to a byte, halves to even as nearbyint would; written out because the library call, once
// per channel of every pixel, would cost more than drawing it.
uint8_t Channel(float value) {
  const float v = std::clamp(value, 0.0f, 1.0f) * 255.0f;
  if (!(v > 0)) return 0;
  int whole = static_cast<int>(v);
  const float fraction = v - static_cast<float>(whole);
  if (fraction > 0.5f || (fraction == 0.5f && (whole & 1) != 0)) ++whole;
  return static_cast<uint8_t>(whole);
}

struct TileJob {
  const RasterScene& scene;
  const Projection& projection;
  const std::vector<ScreenTriangle>& triangles;
  const std::vector<std::vector<int>>& bins;
  int tilesX;
  PixelBuffer& target;

  // Whether the rectangle's pixel centres all lie clearly outside one edge. Most triangles of a bin
  // only touch the tile with their box; this spares them the walk over its rows.
  static bool Outside(const ScreenTriangle& t, const std::array<float, 3>& dx, const std::array<float, 3>& dy,
                      int fromX, int fromY, int toX, int toY) {
    const std::array<float, 2> xs{static_cast<float>(fromX) + 0.5f, static_cast<float>(toX) + 0.5f};
    const std::array<float, 2> ys{static_cast<float>(fromY) + 0.5f, static_cast<float>(toY) + 0.5f};
    for (size_t e = 0; e < 3; ++e) {
      const float ax = t.x[(e + 1) % 3], ay = t.y[(e + 1) % 3];
      // A twentieth of a pixel to spare, far above the rounding of the edge's value.
      const float margin = (std::fabs(dx[e]) + std::fabs(dy[e])) * 0.05f;
      bool allOut = true;
      for (float y : ys)
        for (float x : xs) allOut = allOut && dx[e] * (y - ay) - dy[e] * (x - ax) < -margin;
      if (allOut) return true;
    }
    return false;
  }

  // Narrows [from, to] to the pixels of the row the triangle may cover, with a pixel to spare on
  // each side: the exact test per pixel still decides, so the span only saves work. False when the
  // row holds none.
  static bool Span(const std::array<float, 3>& row, const std::array<float, 3>& dy, const std::array<bool, 3>& ties,
                   const ScreenTriangle& t, int& from, int& to) {
    for (size_t e = 0; e < 3; ++e) {
      if (dy[e] == 0) {
        if (!(row[e] > 0 || (row[e] == 0 && ties[e]))) return false;
        continue;
      }
      // The pixel centre x where the edge's value crosses zero.
      const float cross = t.x[(e + 1) % 3] + row[e] / dy[e] - 0.5f;
      if (std::isnan(cross)) continue;
      const float lo = static_cast<float>(from), hi = static_cast<float>(to);
      if (dy[e] > 0)
        to = std::min(to, static_cast<int>(std::clamp(std::floor(cross) + 1, lo - 1, hi)));
      else
        from = std::max(from, static_cast<int>(std::clamp(std::ceil(cross) - 1, lo, hi + 1)));
      if (from > to) return false;
    }
    return true;
  }

  void Rasterize(const ScreenTriangle& t, int x0, int y0, int x1, int y1, std::vector<float>& depth,
                 std::vector<int>& id, int triangle) const {
    const int fromX = std::max(t.minX, x0), toX = std::min(t.maxX, x1 - 1);
    const int fromY = std::max(t.minY, y0), toY = std::min(t.maxY, y1 - 1);
    std::array<float, 3> dx, dy;
    std::array<bool, 3> ties;
    for (size_t e = 0; e < 3; ++e) {
      // Edge e lies opposite corner e, from corner e+1 to corner e+2.
      const size_t a = (e + 1) % 3, b = (e + 2) % 3;
      dx[e] = t.x[b] - t.x[a];
      dy[e] = t.y[b] - t.y[a];
      ties[e] = OwnsTies(dx[e], dy[e]);
    }
    if (Outside(t, dx, dy, fromX, fromY, toX, toY)) return;
    for (int py = fromY; py <= toY; ++py) {
      const float cy = static_cast<float>(py) + 0.5f;
      std::array<float, 3> row;
      for (size_t e = 0; e < 3; ++e) row[e] = dx[e] * (cy - t.y[(e + 1) % 3]);
      int spanFrom = fromX, spanTo = toX;
      if (!Span(row, dy, ties, t, spanFrom, spanTo)) continue;
      float* depthRow = depth.data() + (py - y0) * Rasterizer::TileSize - x0;
      int* idRow = id.data() + (py - y0) * Rasterizer::TileSize - x0;
      // Branch-free, so the compiler can run several pixels at once.
      for (int px = spanFrom; px <= spanTo; ++px) {
        const float cx = static_cast<float>(px) + 0.5f;
        const float w0 = row[0] - dy[0] * (cx - t.x[1]);
        const float w1 = row[1] - dy[1] * (cx - t.x[2]);
        const float w2 = row[2] - dy[2] * (cx - t.x[0]);
        // As ints: the edges are combined without a branch, and clang does not take `&` on bools.
        const int in0 = (w0 > 0) | ((w0 == 0) & ties[0]);
        const int in1 = (w1 > 0) | ((w1 == 0) & ties[1]);
        const int in2 = (w2 > 0) | ((w2 == 0) & ties[2]);
        const bool inside = (in0 & in1 & in2) != 0;
        float d = (t.d[0] * w0 + t.d[1] * w1 + t.d[2] * w2) * t.invArea;
        d = std::min(std::max(d, 0.0f), 1.0f);
        const bool nearer = inside & (d < depthRow[px]);
        depthRow[px] = nearer ? d : depthRow[px];
        idRow[px] = nearer ? triangle : idRow[px];
      }
    }
  }

  void Resolve(int x0, int y0, int x1, int y1, const std::vector<float>& depth, const std::vector<int>& id) const {
    const Color& sky = scene.view.backgroundColor;
    const RasterFog& fog = scene.fog;
    const float n = projection.nearPlane, f = projection.farPlane;
    const size_t width = static_cast<size_t>(target.width());
    auto rgba = target.rgba();
    auto out = target.depth();
    const std::array<uint8_t, 3> skyBytes{Channel(sky.r), Channel(sky.g), Channel(sky.b)};
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        const size_t local = static_cast<size_t>((py - y0) * Rasterizer::TileSize + (px - x0));
        const size_t pixel = static_cast<size_t>(py) * width + static_cast<size_t>(px);
        uint8_t* c = &rgba[pixel * 4];
        const int t = id[local];
        if (t < 0) {
          c[0] = skyBytes[0], c[1] = skyBytes[1], c[2] = skyBytes[2], c[3] = 255;
          out[pixel] = 1.0f;
          continue;
        }
        const ScreenTriangle& tri = triangles[static_cast<size_t>(t)];
        float r = tri.r, g = tri.g, b = tri.b;
        const float d = depth[local];
        if (fog.enabled) {
          const float eye = n * f / (f - d * (f - n));
          const float v = fog.Visibility(eye);
          r = fog.color.r + (r - fog.color.r) * v;
          g = fog.color.g + (g - fog.color.g) * v;
          b = fog.color.b + (b - fog.color.b) * v;
        }
        c[0] = Channel(r), c[1] = Channel(g), c[2] = Channel(b), c[3] = 255;
        out[pixel] = d;
      }
    }
  }

  void Run(int tile) const {
    constexpr int T = Rasterizer::TileSize;
    const int x0 = (tile % tilesX) * T, y0 = (tile / tilesX) * T;
    const int x1 = std::min(x0 + T, target.width()), y1 = std::min(y0 + T, target.height());
    std::vector<float> depth(static_cast<size_t>(T * T), std::numeric_limits<float>::infinity());
    std::vector<int> id(static_cast<size_t>(T * T), -1);
    for (int triangle : bins[static_cast<size_t>(tile)])
      Rasterize(triangles[static_cast<size_t>(triangle)], x0, y0, x1, y1, depth, id, triangle);
    Resolve(x0, y0, x1, y1, depth, id);
  }
};

}  // namespace

float RasterFog::Visibility(float distance) const {
  float v = 1;
  switch (mode) {
    case FogMode::Linear:
      v = endDistance > startDistance ? (endDistance - distance) / (endDistance - startDistance)
                                      : (distance < endDistance ? 1.0f : 0.0f);
      break;
    case FogMode::Exponential:
      v = std::exp(-density * distance);
      break;
    case FogMode::ExponentialSquared: {
      const float k = density * distance;
      v = std::exp(-(k * k));
      break;
    }
  }
  return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

void Rasterizer::Draw(const RasterScene& scene, PixelBuffer& target) {
  if (target.empty()) return;
  const RasterView& view = scene.view;
  const float width = static_cast<float>(target.width()), height = static_cast<float>(target.height());
  const float nearPlane = std::max(view.nearClipPlane, 1e-4f);
  const float farPlane = std::max(view.farClipPlane, nearPlane * 1.001f);
  const float fov = std::clamp(view.fieldOfView, 1e-3f, 179.0f);
  const float tanHalf = std::tan(fov * 0.5f * kDegToRad);
  const Projection projection{1.0f / (tanHalf * (width / height)), 1.0f / tanHalf, width, height, nearPlane, farPlane};

  const std::vector<ScreenTriangle> triangles = Setup(scene, projection);
  const int tilesX = (target.width() + TileSize - 1) / TileSize;
  const int tilesY = (target.height() + TileSize - 1) / TileSize;
  // Triangles go into every tile their box touches, in drawing order.
  std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY));
  for (size_t i = 0; i < triangles.size(); ++i) {
    const ScreenTriangle& t = triangles[i];
    for (int ty = t.minY / TileSize; ty <= t.maxY / TileSize; ++ty)
      for (int tx = t.minX / TileSize; tx <= t.maxX / TileSize; ++tx)
        bins[static_cast<size_t>(ty * tilesX + tx)].push_back(static_cast<int>(i));
  }

  const TileJob job{scene, projection, triangles, bins, tilesX, target};
  jobs::JobsUtility::ScheduleParallelForRanges(tilesX * tilesY, 1, [&job](int begin, int end) {
    for (int tile = begin; tile < end; ++tile) job.Run(tile);
  }).Complete();
}

}  // namespace engine::render
