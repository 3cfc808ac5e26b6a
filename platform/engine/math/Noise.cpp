#include "engine/math/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The twelve cube-edge directions give gradients without an axis bias.
constexpr std::array<std::array<float, 3>, 12> kGradients{{
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
    {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
}};

// A hash of the lattice cell instead of a permutation table: no table to share, and unsigned
// arithmetic so wrap-around is defined.
int GradientIndex(int32_t i, int32_t j, int32_t k) {
  uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^
               static_cast<uint32_t>(k) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h % 12u);
}

float Corner(float x, float y, float z, int32_t i, int32_t j, int32_t k) {
  float t = 0.6f - x * x - y * y - z * z;
  if (t < 0) return 0;
  const auto& g = kGradients[static_cast<size_t>(GradientIndex(i, j, k))];
  t *= t;
  return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

// Floors into the int range; beyond it float positions have no fractional part left anyway.
int32_t Cell(float v) { return static_cast<int32_t>(std::clamp(std::floor(v), -1073741824.0f, 1073741824.0f)); }

}  // namespace

float Noise::Simplex(const Vector3& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return 0;
  constexpr float F3 = 1.0f / 3.0f;
  constexpr float G3 = 1.0f / 6.0f;

  // Skew into the lattice of cubes, each split into six tetrahedra.
  float s = (p.x + p.y + p.z) * F3;
  int32_t i = Cell(p.x + s), j = Cell(p.y + s), k = Cell(p.z + s);
  float t = static_cast<float>(static_cast<int64_t>(i) + j + k) * G3;
  float x0 = p.x - (static_cast<float>(i) - t);
  float y0 = p.y - (static_cast<float>(j) - t);
  float z0 = p.z - (static_cast<float>(k) - t);

  // Which tetrahedron: walk the axes from the largest offset to the smallest.
  int i1, j1, k1, i2, j2, k2;
  if (x0 >= y0) {
    if (y0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
    else if (x0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1; }
    else { i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1; }
  } else {
    if (y0 < z0) { i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1; }
    else if (x0 < z0) { i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1; }
    else { i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
  }

  float n = Corner(x0, y0, z0, i, j, k);
  n += Corner(x0 - static_cast<float>(i1) + G3, y0 - static_cast<float>(j1) + G3, z0 - static_cast<float>(k1) + G3,
              i + i1, j + j1, k + k1);
  n += Corner(x0 - static_cast<float>(i2) + 2 * G3, y0 - static_cast<float>(j2) + 2 * G3,
              z0 - static_cast<float>(k2) + 2 * G3, i + i2, j + j2, k + k2);
  n += Corner(x0 - 1 + 3 * G3, y0 - 1 + 3 * G3, z0 - 1 + 3 * G3, i + 1, j + 1, k + 1);
  // 32 brings the peaks to about +-1; the clamp makes the range a promise.
  return std::clamp(32.0f * n, -1.0f, 1.0f);
}

}  // namespace engine
