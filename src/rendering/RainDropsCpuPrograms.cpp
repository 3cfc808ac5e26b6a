/*
 * Paints the lens drops in plain C++ on bytes, one function per shader name. Decay and Drops find
 * their map by matching the pass's texture name with the simulator's two textures. Decay
 * overwrites its whole target while Drops adds to what is there, so Decay has to come first in a
 * frame. Screen and BlurredScreen share ThroughDrops, which decodes the map set on the simulator's
 * post material and hands the pixels under a drop to a shading lambda. A program whose simulator,
 * texture or material is absent returns without drawing.
 */
#include "rendering/RainDropsCpuPrograms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/CpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "rendering/RainDropsSimulator.h"

using namespace engine::render;

namespace {

// These two names come from the simulator's constants, so the lookups here follow if it renames
// them.
const int kSmearDecay = Material::PropertyToID(RainDropsSimulator::SmearDecayProperty);
const int kNormalMap = Material::PropertyToID(RainDropsSimulator::NormalMapProperty);
const int kDistortionIntensity = Material::PropertyToID("_Distortion_Intensity");
const int kLighten = Material::PropertyToID("_Lighten");
const int kDropOpacityEdge = Material::PropertyToID("_DropOpacityEdge");

// Encodes a normal's x and y around 128 in red and green; alpha says how much drop is there.
constexpr float kUnit = 127.0f;

// Rounds, then clamps before the cast, so a sum such as 300 becomes 255 instead of wrapping round.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0f, 255.0f)); }

// The simulator's normal map or history of that name; null when it has none such.
RenderTexture* NormalMapNamed(const std::string& name) {
  RainDropsSimulator* rain = RainDropsSimulator::Instance();
  if (!rain) return nullptr;
  for (const RenderTextureRef& texture : {rain->NormalMap(), rain->History()})
    if (texture && texture->name == name) return texture.get();
  return nullptr;
}

// Gives the map's RGBA bytes, refilling them when their number does not fit the texture's size, as
// on first use. The fill is a flat normal with no drop (128, 128, 255, 0). Plain zeros would
// decode as a lean of about -1 on both axes, and Drops would add to that.
std::vector<uint8_t>& Pixels(RenderTexture& texture) {
  auto& pixels = texture.pixelData();
  const size_t size = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
  if (pixels.size() != size) {
    pixels.assign(size, 0);
    for (size_t i = 0; i < size; i += 4) pixels[i] = pixels[i + 1] = 128, pixels[i + 2] = 255;
  }
  return pixels;
}

// The previous map faded toward the flat normal by "_SmearDecay".
void Decay(const CpuProgramContext& c) {
  if (c.pass.reads.empty() || c.pass.colorAttachments.empty()) return;
  RenderTexture* source = NormalMapNamed(c.pass.reads.front());
  RenderTexture* target = NormalMapNamed(c.pass.colorAttachments.front());
  RainDropsSimulator* rain = RainDropsSimulator::Instance();
  if (!source || !target || !rain || !rain->DecayMaterial()) return;
  const float decay = std::clamp(rain->DecayMaterial()->GetFloat(kSmearDecay), 0.0f, 1.0f);
  const auto& from = Pixels(*source);
  auto& to = Pixels(*target);
  // Maps of different sizes have no matching pixels, so the target stays as it is.
  if (from.size() != to.size()) return;
  for (size_t i = 0; i < to.size(); i += 4) {
    // Fades the distance from 128, not the byte itself, so the normal flattens instead of tilting:
    // at decay 0.5 a red of 228 becomes 178. Alpha rests at 0 and is scaled directly.
    to[i] = ToByte(128 + (static_cast<float>(from[i]) - 128) * decay);
    to[i + 1] = ToByte(128 + (static_cast<float>(from[i + 1]) - 128) * decay);
    to[i + 2] = 255;
    to[i + 3] = ToByte(static_cast<float>(from[i + 3]) * decay);
  }
}

// Each drop is a dome over its rotated, stretched quad: its normal leans out from the centre.
void Drops(const CpuProgramContext& c) {
  if (c.pass.colorAttachments.empty()) return;
  RenderTexture* target = NormalMapNamed(c.pass.colorAttachments.front());
  if (!target) return;
  auto& to = Pixels(*target);
  const int width = target->width(), height = target->height();
  for (const engine::Matrix4x4& m : c.draw.instances) {
    // The matrix maps a unit quad into the 0 to 1 map: column 0 is its first edge, column 1 its
    // second, column 3 its centre.
    const float ux = m(0, 0), uy = m(1, 0), vx = m(0, 1), vy = m(1, 1);
    const float cx = m(0, 3), cy = m(1, 3);
    const float det = ux * vy - vx * uy;
    const float lengthU = std::hypot(ux, uy), lengthV = std::hypot(vx, vy);
    // A quad with no area cannot be inverted below. Writing the tests as negated comparisons also
    // rejects NaN.
    if (!(std::fabs(det) > 1e-12f) || !(lengthU > 0) || !(lengthV > 0)) continue;
    // Half the size of the upright box around the rotated quad; it limits the pixels visited, and
    // the clamps below keep them inside the map.
    const float extentX = 0.5f * (std::fabs(ux) + std::fabs(vx)), extentY = 0.5f * (std::fabs(uy) + std::fabs(vy));
    const int x0 = std::max(0, static_cast<int>(std::floor((cx - extentX) * static_cast<float>(width))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil((cx + extentX) * static_cast<float>(width))));
    const int y0 = std::max(0, static_cast<int>(std::floor((cy - extentY) * static_cast<float>(height))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil((cy + extentY) * static_cast<float>(height))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - cx;
        const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - cy;
        // Inverts the two edges to place the pixel within the quad, with a and b running from -1
        // to 1. With edges (0.2, 0) and (0, 0.1), an offset of (0.05, 0) gives a = 0.5 and b = 0.
        // The test below then cuts the quad to an ellipse.
        const float a = 2 * (px * vy - vx * py) / det, b = 2 * (ux * py - px * uy) / det;
        if (a * a + b * b >= 1) continue;
        const float nx = a * ux / lengthU + b * vx / lengthV, ny = a * uy / lengthU + b * vy / lengthV;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Adds to the stored normal, so overlapping drops combine until the byte saturates. A lean
        // of 0.5 turns a flat 128 into 192.
        to[i] = ToByte(static_cast<float>(to[i]) + nx * kUnit);
        to[i + 1] = ToByte(static_cast<float>(to[i + 1]) + ny * kUnit);
        to[i + 3] = 255;
      }
  }
}

// A decoded map pixel. The default, with mask 0, means no drop.
struct Normal {
  float x = 0, y = 0, mask = 0;
};

Normal SampleNormal(const RenderTexture& map, float u, float v) {
  const auto& pixels = map.pixelData();
  const int width = map.width(), height = map.height();
  // A map whose pixels have not been filled yet reads as having no drops, which also keeps the
  // index below in range.
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return {};
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {(static_cast<float>(pixels[i]) - 128) / kUnit, (static_cast<float>(pixels[i + 1]) - 128) / kUnit,
          static_cast<float>(pixels[i + 3]) / 255.0f};
}

PixelBuffer::Rgba8 SampleNearest(const PixelBuffer& image, float u, float v) {
  // The distortion can push u and v outside 0 to 1; clamping then repeats the border pixel.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(image.width())), 0, image.width() - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(image.height())), 0, image.height() - 1);
  return image.GetPixel(x, y);
}

// Walks the target's pixels where the lens holds a drop, with the picture seen through it.
template <class Shade>
void ThroughDrops(const CpuProgramContext& c, Shade shade) {
  RainDropsSimulator* rain = RainDropsSimulator::Instance();
  // The look values and the map come from the simulator's material, not from the draw's own
  // properties.
  const MaterialRef post = rain ? rain->postRenderMaterial : nullptr;
  const RenderTextureRef map = post ? post->GetTexture(kNormalMap) : nullptr;
  if (!map || !c.source || c.source->empty() || c.target.empty()) return;
  const float distortion = post->GetFloat(kDistortionIntensity), lighten = post->GetFloat(kLighten);
  const int width = c.target.width(), height = c.target.height();
  auto out = c.target.rgba();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const Normal n = SampleNormal(*map, u, v);
      if (!(n.mask > 0)) continue;
      const PixelBuffer::Rgba8 seen = SampleNearest(*c.source, u + n.x * distortion, v + n.y * distortion);
      // Highlight in byte units, growing with the lean, which is capped at 1 because summed
      // normals can be longer. Lighten 0.1, lean 0.5 and mask 1 add 12.75.
      const float bright = 255 * lighten * std::min(1.0f, std::hypot(n.x, n.y)) * n.mask;
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      shade(out.subspan(i, 4), seen, bright, n);
    }
}

void Screen(const CpuProgramContext& c) {
  // Replaces the colour outright and leaves the target's alpha alone.
  ThroughDrops(c, [](std::span<uint8_t> px, PixelBuffer::Rgba8 seen, float bright, const Normal&) {
    px[0] = ToByte(seen.r + bright);
    px[1] = ToByte(seen.g + bright);
    px[2] = ToByte(seen.b + bright);
  });
}

// The drops show the glass blur's picture (the pass's source), most opaque at their centres.
void BlurredScreen(const CpuProgramContext& c) {
  const float* edge = c.draw.properties.GetFloat(kDropOpacityEdge);
  // A draw that does not set the edge opacity gets 0.25.
  const float edgeOpacity = edge ? std::clamp(*edge, 0.0f, 1.0f) : 0.25f;
  ThroughDrops(c, [edgeOpacity](std::span<uint8_t> px, PixelBuffer::Rgba8 seen, float bright, const Normal& n) {
    const float lean = std::min(1.0f, std::hypot(n.x, n.y));
    // Runs from 1 at the centre to edgeOpacity at full lean, then scales with the mask as the drop
    // fades. With edge opacity 0.25, a lean of 0.5 gives 0.625, and the loop below blends that
    // share of the blurred picture over the target.
    const float opacity = (1 + (edgeOpacity - 1) * lean) * n.mask;
    const uint8_t shown[] = {seen.r, seen.g, seen.b};
    for (int k = 0; k < 3; ++k)
      px[static_cast<size_t>(k)] =
          ToByte(px[static_cast<size_t>(k)] + (shown[k] + bright - px[static_cast<size_t>(k)]) * opacity);
  });
}

}  // namespace

void RainDropsCpuPrograms::Register() {
  CpuPrograms::Register(DecayShader, Decay);
  CpuPrograms::Register(DropShader, Drops);
  CpuPrograms::Register(ScreenShader, Screen);
  CpuPrograms::Register(BlurredScreenShader, BlurredScreen);
}
