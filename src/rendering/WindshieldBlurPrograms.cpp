/*
 * Runs the blur shader's passes on the CPU, on 8-bit RGBA pixel buffers. Register ties RunPass to
 * the shader's name; RunPass reads the draw's vectors by property name, picks the blur or a
 * prefilter by shader pass, and hands over to Blur or Prefilter. Both work in floats on the 0..255
 * scale, spread their rows over jobs, wait for them, and round to bytes only when storing the
 * result.
 */
#include "rendering/WindshieldBlurPrograms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/Material.h"
#include "rendering/WindshieldBlurFeature.h"

using engine::Vector4;
using engine::render::PixelBuffer;

namespace WindshieldEffects {
namespace {

// Rows are handed out in groups of 8.
constexpr int kRowsPerBatch = 8;

// A colour sum in byte units, 0..255 rather than 0..1, that may leave that range until ToByte
// brings it back.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  void Add(const Rgba& o, float w) { r += o.r * w, g += o.g * w, b += o.b * w, a += o.a * w; }
};

uint8_t ToByte(float v) {
  // NaN and out-of-range sums land on the nearest end.
  if (!(v > 0)) return 0;
  // Tested ahead of the cast, since converting a float that doesn't fit the integer type is
  // undefined.
  if (v >= 255) return 255;
  // Rounds to the nearest integer, so 99.6 gives 100 instead of the 99 a bare cast would give.
  return static_cast<uint8_t>(std::nearbyint(v));
}

// Coordinates outside the image read the nearest edge pixel, so x = -2 reads column 0. The image
// must not be empty.
Rgba Texel(const PixelBuffer& image, int x, int y) {
  x = std::clamp(x, 0, image.width() - 1);
  y = std::clamp(y, 0, image.height() - 1);
  const uint8_t* p = image.rgba().data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + x) * 4;
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
}

// The source as floats, converted once per pass rather than at every one of its 36 fetches.
struct FloatImage {
  int width = 0, height = 0;
  std::vector<Rgba> texels;

  explicit FloatImage(const PixelBuffer& image) : width(image.width()), height(image.height()) {
    texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* p = image.rgba().data();
    for (Rgba& t : texels) {
      t = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
      p += 4;
    }
  }
  // Does no range check; Sample clamps the coordinates before calling.
  const Rgba& At(int x, int y) const {
    return texels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // A bilinear fetch with clamped addressing, uv in texture coordinates.
  Rgba Sample(float u, float v) const {
    // Texel centres sit at half positions, hence the 0.5. With width 4, u = 0.5 gives 1.5, halfway
    // between texels 1 and 2.
    const float tx = u * static_cast<float>(width) - 0.5f;
    const float ty = v * static_cast<float>(height) - 0.5f;
    // Far outside the texture every fetch is the edge texel; keep the int conversion defined.
    const float fx0 = std::floor(std::clamp(tx, -2.0f, static_cast<float>(width) + 1));
    const float fy0 = std::floor(std::clamp(ty, -2.0f, static_cast<float>(height) + 1));
    // Past the clamped window the difference can exceed 1. With width 4 and tx = 9, fx0 is 5 and
    // the raw difference 4, which becomes 1; both neighbours clamp to texel 3, so the edge colour
    // comes out at full weight.
    const float fx = std::clamp(tx - fx0, 0.0f, 1.0f), fy = std::clamp(ty - fy0, 0.0f, 1.0f);
    const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
    const int xa = std::clamp(x0, 0, width - 1), xb = std::clamp(x0 + 1, 0, width - 1);
    const int ya = std::clamp(y0, 0, height - 1), yb = std::clamp(y0 + 1, 0, height - 1);
    Rgba out;
    // The four weights add up to 1, so a flat area keeps its colour.
    out.Add(At(xa, ya), (1 - fx) * (1 - fy));
    out.Add(At(xb, ya), fx * (1 - fy));
    out.Add(At(xa, yb), (1 - fx) * fy);
    out.Add(At(xb, yb), fx * fy);
    return out;
  }
};

void Store(PixelBuffer& image, int x, int y, const Rgba& c) {
  uint8_t* p = image.rgba().data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + x) * 4;
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

// Waits for every batch before returning, so the callers' lambdas can capture locals by reference
// and the next step can read all the rows.
void ForRows(int rows, const std::function<void(int, int)>& run) {
  if (rows <= 0) return;
  engine::jobs::JobsUtility::ScheduleParallelForRanges(rows, kRowsPerBatch, run).Complete();
}

// The size a pixel count from the shader's vectors stands for: at least 1, at most the device's
// texture sizes, whatever the float says.
int Pixels(float v) {
  // Written as a negated test so that NaN gives 1 too, like zero and negative values. A fraction
  // is cut off: 480.7 gives 480.
  if (!(v >= 1)) return 1;
  return v > 16384 ? 16384 : static_cast<int>(v);
}

const Vector4* Vector(const engine::render::DrawCall& draw, const char* name) {
  return draw.properties.GetVector(engine::render::Material::PropertyToID(name));
}

// Leaves the target untouched when the source is empty or a needed vector is null.
void RunPass(const engine::render::CpuProgramContext& c) {
  if (!c.source || c.source->empty()) return;
  const engine::render::DrawCall& draw = c.draw;
  if (draw.shaderPass == WindshieldBlurFeature::k_BlurShaderPass) {
    const Vector4 *direction = Vector(draw, "_WindshieldRain_Blur_Direction"),
                  *offsets = Vector(draw, "_WindshieldRain_Blur_TapOffsets"),
                  *weights = Vector(draw, "_WindshieldRain_Blur_TapWeights");
    if (!direction || !offsets || !weights) return;
    // The pass draws into its attachment at that texture's size (half the source when it halves).
    int width = c.source->width(), height = c.source->height();
    if (!c.pass.colorAttachmentSizes.empty() && c.pass.colorAttachmentSizes[0].width > 0)
      width = c.pass.colorAttachmentSizes[0].width, height = c.pass.colorAttachmentSizes[0].height;
    // Reallocated only when the size differs; Blur takes its output size from the target it is
    // given.
    if (c.target.width() != width || c.target.height() != height) c.target = PixelBuffer(width, height);
    WindshieldBlurPrograms::Blur(*c.source, c.target, *direction, *offsets, *weights);
    return;
  }
  const Vector4* grid = Vector(draw, "_WindshieldRain_Blur_PrefilterGrid");
  if (!grid) return;
  // Whatever isn't the blur pass is handled as a prefilter, with Box4 for every number but the
  // tent's.
  const PrefilterMode mode = draw.shaderPass == WindshieldBlurFeature::k_PrefilterTentShaderPass
                                 ? PrefilterMode::Tent16
                                 : PrefilterMode::Box4;
  // The target isn't sized here, because Prefilter takes its size from the grid.
  WindshieldBlurPrograms::Prefilter(*c.source, c.target, mode, *grid);
}

}  // namespace

void WindshieldBlurPrograms::Register() {
  engine::render::CpuPrograms::Register(WindshieldBlurFeature::BlurShaderName, &RunPass);
}

// Each output pixel is a centre fetch plus four mirrored pairs, nine bilinear fetches in all.
// direction.xy is the uv step for an offset of 1 and direction.z the centre weight. Nothing is
// normalised here, so brightness holds only if the centre weight plus twice the four tap weights
// makes 1.
void WindshieldBlurPrograms::Blur(const PixelBuffer& source, PixelBuffer& target, const Vector4& direction,
                                  const Vector4& offsets, const Vector4& weights) {
  if (source.empty() || target.empty()) return;
  const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
  const FloatImage image(source);
  const float offset[4] = {offsets.x, offsets.y, offsets.z, offsets.w};
  const float weight[4] = {weights.x, weights.y, weights.z, weights.w};
  ForRows(target.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < target.width(); ++x) {
        // Pixel centres in uv, which lets source and target differ in size: x = 0 in a target 4
        // wide gives 0.125.
        const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
        Rgba out;
        out.Add(image.Sample(u, v), direction.z);
        for (int k = 0; k < 4; ++k) {
          const float du = offset[k] * direction.x, dv = offset[k] * direction.y;
          // One weight serves both sides. An offset of 1.5 with direction.x = 0.01 samples at u +
          // 0.015 and u - 0.015.
          out.Add(image.Sample(u + du, v + dv), weight[k]);
          out.Add(image.Sample(u - du, v - dv), weight[k]);
        }
        Store(target, x, y, out);
      }
  });
}

// Shrinks by 4 along each axis. grid.xy is the target size and grid.zw the source pixel where the
// first cell starts. With left = 0, target column 3 covers source columns 12 to 15; the box reads
// just those, the tent 10 to 17.
void WindshieldBlurPrograms::Prefilter(const PixelBuffer& source, PixelBuffer& target, PrefilterMode mode,
                                       const Vector4& grid) {
  if (source.empty()) return;
  const int width = Pixels(grid.x), height = Pixels(grid.y);
  // Clamped ahead of the cast to keep the conversion defined; a negative start is allowed, since
  // the fetches clamp to the edge.
  const int left = static_cast<int>(std::clamp(grid.z, -16384.0f, 16384.0f));
  const int bottom = static_cast<int>(std::clamp(grid.w, -16384.0f, 16384.0f));
  if (target.width() != width || target.height() != height) target = PixelBuffer(width, height);
  // Box: the 4 pixels of the cell; tent: 8 pixels centred on it, weights 1..4..1 (variance 3.25).
  static const float kBox[] = {1, 1, 1, 1};
  static const float kTent[] = {1, 2, 3, 4, 4, 3, 2, 1};
  const bool tent = mode == PrefilterMode::Tent16;
  const float* taps = tent ? kTent : kBox;
  // Starting at -2 puts two extra taps on each side of the 4-pixel cell.
  const int count = tent ? 8 : 4, start = tent ? -2 : 0;
  // The norm is the sum of the taps, 1+2+3+4+4+3+2+1 = 20 for the tent, so it has to change along
  // with them.
  const float norm = tent ? 20.0f : 4.0f;
  // Rows first into a float image the height of the source, then columns.
  std::vector<Rgba> rows(static_cast<size_t>(width) * static_cast<size_t>(source.height()));
  ForRows(source.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < width; ++x) {
        Rgba sum;
        for (int t = 0; t < count; ++t) sum.Add(Texel(source, left + 4 * x + start + t, y), taps[t] / norm);
        rows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
      }
  });
  const int sourceRows = source.height();
  // Runs only after the row step has finished, because a target row reads several source rows,
  // which other jobs may have filled.
  ForRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < width; ++x) {
        Rgba sum;
        for (int t = 0; t < count; ++t) {
          // Repeats the first or last source row beyond the edges, as Texel does for columns.
          const int sy = std::clamp(bottom + 4 * y + start + t, 0, sourceRows - 1);
          sum.Add(rows[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(x)], taps[t] / norm);
        }
        Store(target, x, y, sum);
      }
  });
}

}  // namespace WindshieldEffects
