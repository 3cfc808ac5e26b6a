#include "rendering/DropletHeightMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace WindshieldEffects {

namespace {

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0f, 255.0f)); }

// A float pixel coordinate as an int, clamped into [low, high] so far-off droplets stay safe.
int ClampedPixel(float value, int low, int high) {
  if (!(value > static_cast<float>(low))) return low;
  if (!(value < static_cast<float>(high))) return high;
  return static_cast<int>(value);
}

}  // namespace

void DropletHeightMap::Draw(const DropletHeightMapInput& in, std::span<std::uint8_t> out) {
  const size_t texels = static_cast<size_t>(std::max(in.width, 0)) * static_cast<size_t>(std::max(in.height, 0));
  if (out.size() < texels * 4 || texels == 0) return;
  const float fade = std::exp(-std::max(in.rainStreakDecayRate, 0.0f) * std::max(in.deltaTime, 0.0f));
  const bool hasPrevious = in.previous.size() >= texels * 4;
  // Where a droplet stood last time, or its trail, the glass stays streaked a while. The faded
  // trail of each of the 256 byte values, worked out once rather than per texel.
  std::array<std::uint8_t, 256> trailOf{}, wetOf{};
  for (int value = 0; value < 256; ++value) {
    const float trail = static_cast<float>(value) * fade;
    trailOf[static_cast<size_t>(value)] = ToByte(trail);
    wetOf[static_cast<size_t>(value)] = trail >= 0.5f ? 255 : 0;
  }
  for (size_t i = 0; i < texels; ++i) {
    const std::uint8_t previous = hasPrevious ? std::max(in.previous[i * 4], in.previous[i * 4 + 1]) : 0;
    out[i * 4] = 0;
    out[i * 4 + 1] = trailOf[previous];
    out[i * 4 + 2] = 0;
    out[i * 4 + 3] = wetOf[previous];
  }
  if (!(in.planeSize.x > 0) || !(in.planeSize.y > 0) || in.maxPerCell < 1) return;
  const float sx = static_cast<float>(in.width) / in.planeSize.x, sy = static_cast<float>(in.height) / in.planeSize.y;
  const int cells = std::min(in.gridX * in.gridY, static_cast<int>(in.counts.size()));
  for (int cell = 0; cell < cells; ++cell) {
    const int live = std::clamp(in.counts[static_cast<size_t>(cell)], 0, in.maxPerCell);
    for (int s = 0; s < live; ++s) {
      const size_t index = static_cast<size_t>(cell) * static_cast<size_t>(in.maxPerCell) + static_cast<size_t>(s);
      if (index >= in.droplets.size()) break;
      const Droplet& d = in.droplets[index];
      if (d.IsEmpty()) continue;
      const float cx = d.position.x * sx, cy = d.position.y * sy;
      const float rx = std::max(d.size * sx, 0.5f), ry = std::max(d.size * sy, 0.5f);
      // The texel under the centre always shows it, however small the droplet is at this size.
      if (cx >= 0 && cy >= 0 && cx < static_cast<float>(in.width) && cy < static_cast<float>(in.height)) {
        std::uint8_t* t = &out[(static_cast<size_t>(cy) * static_cast<size_t>(in.width) + static_cast<size_t>(cx)) * 4];
        t[0] = 255;
        t[3] = 255;
      }
      const int x0 = ClampedPixel(cx - rx, 0, in.width - 1), x1 = ClampedPixel(cx + rx, 0, in.width - 1);
      const int y0 = ClampedPixel(cy - ry, 0, in.height - 1), y1 = ClampedPixel(cy + ry, 0, in.height - 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
          const float r2 = dx * dx + dy * dy;
          if (r2 >= 1) continue;
          std::uint8_t* t = &out[(static_cast<size_t>(y) * static_cast<size_t>(in.width) + static_cast<size_t>(x)) * 4];
          t[0] = std::max(t[0], ToByte(255 * std::sqrt(1 - r2)));
          t[3] = 255;
        }
    }
  }
}

}  // namespace WindshieldEffects
