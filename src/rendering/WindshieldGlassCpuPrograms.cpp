#include "rendering/WindshieldGlassCpuPrograms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::render::CpuProgramContext;
using engine::render::PixelBuffer;

// How much of the blurred picture a wet texel shows, how much a trail darkens the glass and how
// far a droplet's top brightens it toward white.
constexpr float kBlurShare = 0.8f;
constexpr float kTrailDarken = 0.2f;
constexpr float kDropletLight = 0.6f;

// RGBA8 texels, bottom row first, read at the nearest texel.
struct Texels {
  const std::uint8_t* data = nullptr;
  int width = 0, height = 0;

  bool empty() const { return !data; }
  const std::uint8_t* At(float u, float v) const {
    return data + (static_cast<size_t>(Index(v, height)) * static_cast<size_t>(width) +
                   static_cast<size_t>(Index(u, width))) * 4;
  }
  // 0..1 to a texel index, clamped to the edge; NaN reads the first texel.
  static int Index(float t, int size) {
    const float scaled = t * static_cast<float>(size);
    if (!(scaled > 0)) return 0;
    if (!(scaled < static_cast<float>(size))) return size - 1;
    return static_cast<int>(scaled);
  }
};

Texels Of(const PixelBuffer* buffer) {
  if (!buffer || buffer->empty()) return {};
  return {buffer->rgba().data(), buffer->width(), buffer->height()};
}

// A mesh corner in view space (the camera looks down -z) with its texture coordinate.
struct Corner {
  Vector3 eye;
  Vector2 uv;
};

// A corner on the screen: pixels, and 1 / eye depth with the coordinate over it, so the
// coordinate interpolates with perspective.
struct ScreenCorner {
  float x = 0, y = 0, invDepth = 0, u = 0, v = 0;
};

// Keeps the part of a triangle at or beyond the near plane; at most four corners.
int ClipNear(const std::array<Corner, 3>& in, std::array<Corner, 4>& out, float nearPlane) {
  int n = 0;
  for (size_t i = 0; i < 3; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % 3];
    const float ea = -a.eye.z, eb = -b.eye.z;
    if (ea >= nearPlane) out[static_cast<size_t>(n++)] = a;
    if ((ea >= nearPlane) != (eb >= nearPlane)) {
      const float t = (nearPlane - ea) / (eb - ea);
      out[static_cast<size_t>(n++)] = {a.eye + (b.eye - a.eye) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return n;
}

// Pixel indices whose centres (i + 0.5) lie within [lo, hi], cut to 0..size-1; first > last when none.
void Covered(float lo, float hi, int size, int& first, int& last) {
  const float from = std::clamp(std::ceil(lo - 0.5f), -1.0f, static_cast<float>(size));
  const float to = std::clamp(std::floor(hi - 0.5f), -1.0f, static_cast<float>(size));
  first = std::max(std::isnan(from) ? size : static_cast<int>(from), 0);
  last = std::min(std::isnan(to) ? -1 : static_cast<int>(to), size - 1);
}

float Edge(const ScreenCorner& a, const ScreenCorner& b, float x, float y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0f, 255.0f)); }

class GlassDraw {
 public:
  GlassDraw(const CpuProgramContext& c, Texels heightMap, Texels blurred, float nearPlane, float farPlane)
      : c_(c),
        heightMap_(heightMap),
        blurred_(blurred),
        near_(nearPlane),
        far_(farPlane),
        shaded_(static_cast<size_t>(c.target.width()) * static_cast<size_t>(c.target.height()), 0) {}

  void Triangle(const std::array<Corner, 3>& corners) {
    std::array<Corner, 4> clipped;
    const int count = ClipNear(corners, clipped, near_);
    std::array<ScreenCorner, 4> screen;
    for (int i = 0; i < count; ++i) screen[static_cast<size_t>(i)] = Project(clipped[static_cast<size_t>(i)]);
    for (int i = 1; i + 1 < count; ++i)
      Fill(screen[0], screen[static_cast<size_t>(i)], screen[static_cast<size_t>(i + 1)]);
  }

 private:
  ScreenCorner Project(const Corner& corner) const {
    const Vector4 clip = c_.pass.projectionMatrix * Vector4(corner.eye.x, corner.eye.y, corner.eye.z, 1);
    const float depth = -corner.eye.z;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    ScreenCorner s;
    s.x = (clip.x / w + 1) * 0.5f * static_cast<float>(c_.target.width());
    s.y = (clip.y / w + 1) * 0.5f * static_cast<float>(c_.target.height());
    s.invDepth = 1 / depth;
    s.u = corner.uv.x * s.invDepth;
    s.v = corner.uv.y * s.invDepth;
    return s;
  }

  void Fill(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner& c) {
    const float area = Edge(a, b, c.x, c.y);
    if (!(std::fabs(area) > 1e-8f)) return;
    int x0, x1, y0, y1;
    Covered(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), c_.target.width(), x0, x1);
    Covered(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), c_.target.height(), y0, y1);
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
        const float wa = Edge(b, c, x, y) / area, wb = Edge(c, a, x, y) / area, wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float invDepth = wa * a.invDepth + wb * b.invDepth + wc * c.invDepth;
        if (!(invDepth > 0)) continue;
        const float u = (wa * a.u + wb * b.u + wc * c.u) / invDepth;
        const float v = (wa * a.v + wb * b.v + wc * c.v) / invDepth;
        Shade(px, py, 1 / invDepth, u, v);
      }
  }

  void Shade(int px, int py, float eyeDepth, float u, float v) {
    const size_t pixel = static_cast<size_t>(py) * static_cast<size_t>(c_.target.width()) + static_cast<size_t>(px);
    // Each pixel once per draw, though two triangles share the edge through it.
    if (shaded_[pixel]) return;
    // The scene's depth as the rasterizer wrote it: 0 at the near plane, 1 at the far one.
    const float depth = far_ * (eyeDepth - near_) / (eyeDepth * (far_ - near_));
    if (!(depth < c_.target.depth()[pixel])) return;
    shaded_[pixel] = 1;
    const std::uint8_t* texel = heightMap_.At(u, v);
    const float height = texel[0] / 255.0f, trail = texel[1] / 255.0f, wet = texel[3] / 255.0f;
    if (height == 0 && trail == 0 && wet == 0) return;
    std::uint8_t* out = &c_.target.rgba()[pixel * 4];
    const std::uint8_t* behind = blurred_.empty()
                                     ? nullptr
                                     : blurred_.At((static_cast<float>(px) + 0.5f) / static_cast<float>(c_.target.width()),
                                                   (static_cast<float>(py) + 0.5f) / static_cast<float>(c_.target.height()));
    for (size_t k = 0; k < 3; ++k) {
      float value = out[k];
      if (behind) value += (behind[k] - value) * wet * kBlurShare;
      value *= 1 - kTrailDarken * std::max(trail, wet * 0.5f);
      value += (255 - value) * height * kDropletLight;
      out[k] = Byte(value);
    }
  }

  const CpuProgramContext& c_;
  Texels heightMap_, blurred_;
  float near_, far_;
  std::vector<std::uint8_t> shaded_;
};

void DrawGlass(const CpuProgramContext& c) {
  static const int heightMapId = engine::render::Material::PropertyToID("_HeightMap");
  static const int blurId = engine::render::Material::PropertyToID("_GrabBlurTexture_0");
  const engine::render::Mesh* mesh = c.draw.sourceMesh;
  const engine::render::Material* material = c.draw.sourceMaterial;
  if (!mesh || !material || c.target.empty()) return;
  // Dry glass, or glass whose droplets never reached the processor, draws nothing.
  const engine::render::RenderTextureRef texture = material->GetTexture(heightMapId);
  if (!texture || texture->width() < 1 || texture->height() < 1 ||
      texture->pixelData().size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4)
    return;
  const auto& vertices = mesh->vertices();
  const auto& uv = mesh->uv();
  if (uv.size() != vertices.size()) return;
  // The clip planes of a perspective projection: n = P23 / (P22 - 1), f = P23 / (P22 + 1).
  const Matrix4x4& p = c.pass.projectionMatrix;
  const float nearPlane = p(2, 3) / (p(2, 2) - 1), farPlane = p(2, 3) / (p(2, 2) + 1);
  if (p(3, 2) != -1 || !(nearPlane > 0) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) return;

  const Texels heightMap{texture->pixelData().data(), texture->width(), texture->height()};
  GlassDraw draw(c, heightMap, c.globalTexture ? Of(c.globalTexture(blurId)) : Texels{}, nearPlane, farPlane);
  const Matrix4x4 modelView = c.pass.viewMatrix * c.draw.matrix;
  const auto& triangles = mesh->triangles();
  const size_t count = vertices.size();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::array<Corner, 3> corners;
    bool valid = true;
    for (size_t k = 0; k < 3; ++k) {
      const int index = triangles[t + k];
      if (index < 0 || static_cast<size_t>(index) >= count) {
        valid = false;
        break;
      }
      corners[k] = {modelView.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]), uv[static_cast<size_t>(index)]};
    }
    if (valid) draw.Triangle(corners);
  }
}

}  // namespace

void WindshieldGlassCpuPrograms::Register() { engine::render::CpuPrograms::Register(GlassShader, DrawGlass); }
