/*
 * Runs the looks on the CPU: one function per shader name, taking its settings from the context's
 * properties and turning the source image into the target. Looks that compute one output pixel at
 * a time go through ForEachPixel, the two blurred ones through BlurChain, the two channel splits
 * through SplitEachPixel, and the preview tap builds its own image. Depth looks convert stored
 * depth to metres with DepthToMetres. Pixel-sized settings are multiplied by the scale
 * DroneFilterPass puts in the block. Register has to be called before a shader name can lead to
 * its function.
 */
#include "filters/DroneFilterPrograms.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/CpuPrograms.h"
#include "filters/DroneFilterFeature.h"
#include "filters/FilterImage.h"

using namespace filter_image;
using engine::Vector4;
using engine::render::CpuProgram;
using engine::render::CpuPrograms;

namespace {

// Ramps from 0 at half the distance to 1 at double it, 0.5 at the distance itself.
float DistanceRamp(float metres, float distance) {
  // With a distance of 10, 5 m gives 0, 10 m gives 0.5 and 20 m gives 1. The floors keep a zero
  // out of the logarithm and the division.
  return Saturate(std::log2(std::max(metres, 0.0001f) / std::max(distance, 0.1f)) * 0.5f + 0.5f);
}

Color Saturation(const Color& c, float amount) {
  const float grey = Luma(c);
  const float k = 1 + amount;
  return {grey + (c.r - grey) * k, grey + (c.g - grey) * k, grey + (c.b - grey) * k, c.a};
}

float PixelScale(const CpuProgramContext& ctx) { return Float(ctx, "_DF_PixelScale", 1); }

// Unsigned overflow wraps by definition, so the same cell and salt give the same value on any
// platform. The low 16 bits map to 0 to 1 with both ends included.
float Hash(uint32_t x, uint32_t y, uint32_t salt) {
  uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// The direction from the screen centre, or the fixed direction, in pixels per unit of offset.
void OffsetDirection(const CpuProgramContext& ctx, bool radial, Vector4 fixed, int x, int y, float& dx, float& dy) {
  if (!radial) {
    dx = fixed.x, dy = fixed.y;
    return;
  }
  const float cx = static_cast<float>(ctx.source->width()) * 0.5f, cy = static_cast<float>(ctx.source->height()) * 0.5f;
  const float vx = static_cast<float>(x) + 0.5f - cx, vy = static_cast<float>(y) + 0.5f - cy;
  const float length = std::sqrt(vx * vx + vy * vy);
  // In a 1920x1080 image half is 540: a pixel 270 from the centre gets half the offset, and the
  // corners are capped at the full one. The floor of 1 covers tiny images.
  const float half = std::max(1.0f, std::min(cx, cy));
  // Grows toward the edges: none at the centre, the full offset at the shorter half-axis.
  dx = length > 0 ? vx / length * std::min(1.0f, length / half) : 0;
  dy = length > 0 ? vy / length * std::min(1.0f, length / half) : 0;
}

Color SplitChannels(const PixelBuffer& source, int x, int y, float ox, float oy, const Color& c) {
  // Clamped before the cast, since converting a float outside int's range is undefined. Red and
  // blue go opposite ways by the same whole number of pixels: x = 100 with ox = 2.6 reads red at
  // 103 and blue at 97.
  const int rx = x + static_cast<int>(std::nearbyint(std::clamp(ox, -4096.0f, 4096.0f)));
  const int ry = y + static_cast<int>(std::nearbyint(std::clamp(oy, -4096.0f, 4096.0f)));
  const int bx = x - (rx - x), by = y - (ry - y);
  return {Fetch(source, rx, ry).r, c.g, Fetch(source, bx, by).b, c.a};
}

// The channel-split looks: every pixel splits by `amount` pixels along its offset direction,
// scaled by what `weight` (source, x, y, colour) gives it. Everything reads a copy of the source,
// since the target may be the source itself.
template <class Weight>
void SplitEachPixel(const CpuProgramContext& ctx, bool radial, Vector4 direction, float amount, Weight weight) {
  if (!ctx.source || ctx.source->empty()) return;
  const PixelBuffer source = *ctx.source;
  // Gives the target the source's size before the writes. If both are the same image, ctx.source
  // still has the right size for OffsetDirection.
  ctx.target = source;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const Color c = Fetch(source, x, y);
      const float k = weight(source, x, y, c);
      float dx = 0, dy = 0;
      OffsetDirection(ctx, radial, direction, x, y, dx, dy);
      Put(ctx.target, x, y, SplitChannels(source, x, y, dx * amount * k, dy * amount * k, c));
    }
}

void GlowBoost(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const float distance = Float(ctx, "_Distance", 10), threshold = Float(ctx, "_Threshold", 0.8f),
              gain = Float(ctx, "_Gain", 1.5f);
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    // A hard cut: darker pixels pass through. With the defaults a bright pixel keeps its value up
    // to 5 m, is multiplied by 1.75 at 10 m and by 2.5 from 20 m.
    if (Luma(c) < threshold) return c;
    const float k = 1 + gain * DistanceRamp(MetresAt(*ctx.source, metres, x, y), distance);
    return Color(c.r * k, c.g * k, c.b * k, c.a);
  });
}

void Halation(const CpuProgramContext& ctx) {
  const float threshold = Float(ctx, "_Threshold", 1.2f);
  const Color tint = ColourProperty(ctx, "_Tint", {1, 0.35f, 0.15f, 1});
  BlurChain(
      ctx,
      [&](const Color& c) {
        const float luma = Luma(c);
        // Scales the whole colour so the hue stays: a grey of 2 over a threshold of 1.2 keeps 0.4
        // of itself, leaving 0.8, just the part above the threshold.
        const float keep = luma > threshold ? (luma - threshold) / std::max(luma, 0.0001f) : 0;
        return c * keep;
      },
      [&](const Color& c, const Color& blurred) {
        const float bleed = Luma(blurred);
        return Color(c.r + bleed * tint.r, c.g + bleed * tint.g, c.b + bleed * tint.b, c.a);
      });
}

void DepthDispersion(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const float distance = Float(ctx, "_Distance", 5), clear = Float(ctx, "_ClearWidth", 4),
              falloff = std::max(0.1f, Float(ctx, "_Falloff", 10));
  const float amount = Float(ctx, "_Amount", 6) * PixelScale(ctx) * Saturate(Float(ctx, "_Blend", 1));
  const bool radial = Keyword(ctx, DroneFilterFeature::KeywordRadial);
  SplitEachPixel(ctx, radial, {1, 0, 0, 0}, amount, [&](const PixelBuffer& source, int x, int y, const Color&) {
    const float m = MetresAt(source, metres, x, y);
    // With the defaults the band from 3 m to 7 m stays sharp and the split is full from 17 m;
    // toward the camera it reaches at most (5 - 2) / 10 = 0.3.
    return Saturate((std::fabs(m - distance) - clear * 0.5f) / falloff);
  });
}

void Clarity(const CpuProgramContext& ctx) {
  const float amount = Float(ctx, "_Amount"), mask = Float(ctx, "_MidtoneMask", 0.7f);
  BlurChain(
      ctx, [](const Color& c) { return c; },
      [&](const Color& c, const Color& blurred) {
        const float l = Luma(c);
        // A parabola that is 1 at luma 0.5 and 0 at black and white. With a mask of 0.7 black
        // still gets 0.3 of the amount; a mask of 0 treats tones alike.
        const float midtones = 1 - (2 * l - 1) * (2 * l - 1);
        const float k = amount * (1 + (midtones - 1) * mask);
        // Positive amounts push the detail out, negative ones pull toward the blur.
        return c + (c - blurred) * k;
      });
}

void DepthGrade(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const float distance = Float(ctx, "_Distance", 8), span = Float(ctx, "_InvRangeSpan", 0.5f);
  const Color nearTint = ColourProperty(ctx, "_NearTint", {1, 1, 1, 1});
  const Color farTint = ColourProperty(ctx, "_FarTint", {1, 1, 1, 1});
  const float nearSat = Float(ctx, "_NearSaturation"), farSat = Float(ctx, "_FarSaturation"),
              lift = Float(ctx, "_FarLift");
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    const float m = MetresAt(*ctx.source, metres, x, y);
    // The span sets how many doublings the grade takes: 0.5 runs from 4 m to 16 m around 8 m, 0.25
    // from 2 m to 32 m.
    const float t = Saturate(std::log2(std::max(m, 0.0001f) / std::max(distance, 0.1f)) * span + 0.5f);
    const Color nearGrade = Saturation(c, nearSat) * nearTint;
    Color farGrade = Saturation(c, farSat) * farTint;
    farGrade = farGrade + Color(lift, lift, lift, 0) * (1 - Luma(farGrade) * 0.5f);
    return Mix(nearGrade, farGrade, Smooth(t));
  });
}

void DepthSlice(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const float distance = Float(ctx, "_Distance", 5), feather = Float(ctx, "_Feather", 0.3f);
  const Color outside = ColourProperty(ctx, "_OutsideColor", {0, 0, 0, 1});
  const bool desaturate = Keyword(ctx, DroneFilterFeature::KeywordDesaturate);
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    const float m = MetresAt(*ctx.source, metres, x, y);
    const float octaves = std::log2(std::max(m, 0.0001f) / std::max(distance, 0.1f));
    // Nearer pixels have negative octaves and stay untouched. A feather of 0.3 completes the
    // change at 5 * 2^0.3, about 6.2 m; a feather of 0 makes a hard cut and avoids dividing by it.
    const float beyond = feather > 0 ? Saturate(octaves / feather) : (octaves > 0 ? 1.0f : 0.0f);
    const float grey = Luma(c);
    return Mix(c, desaturate ? Color(grey, grey, grey, c.a) : outside, beyond);
  });
}

void LumaSplit(const CpuProgramContext& ctx) {
  const float amount = Float(ctx, "_Amount", 4) * PixelScale(ctx) * Saturate(Float(ctx, "_Blend", 1));
  const float threshold = Float(ctx, "_Threshold", 0.6f);
  const Vector4 direction = Vector(ctx, "_Direction", {1, 0, 0, 0});
  const bool radial = Keyword(ctx, DroneFilterFeature::KeywordRadial);
  SplitEachPixel(ctx, radial, direction, amount, [&](const PixelBuffer&, int, int, const Color& c) {
    return Saturate((Luma(c) - threshold) / std::max(0.0001f, 1 - threshold));
  });
}

void Poster(const CpuProgramContext& ctx) {
  const int steps = std::clamp(static_cast<int>(Float(ctx, "_Steps", 5)), 2, 16);
  const Color shadow = ColourProperty(ctx, "_ShadowColor", {0.1f, 0.05f, 0.2f, 1});
  const Color mid = ColourProperty(ctx, "_MidColor", {0.9f, 0.3f, 0.3f, 1});
  const Color high = ColourProperty(ctx, "_HighlightColor", {1, 0.95f, 0.7f, 1});
  ForEachPixel(ctx, [&](int, int, const Color& c) {
    // With 5 steps a luma of 0.7 falls in band 3, t = 0.75, halfway between mid and highlight. The
    // min catches luma 1, which would give band 5.
    const int band = std::min(steps - 1, static_cast<int>(Saturate(Luma(c)) * static_cast<float>(steps)));
    const float t = static_cast<float>(band) / static_cast<float>(steps - 1);
    return t < 0.5f ? Mix(shadow, mid, t * 2) : Mix(mid, high, (t - 0.5f) * 2);
  });
}

// Four colours per palette, dark to light, in display bytes.
constexpr std::array<std::array<std::array<uint8_t, 3>, 4>, 4> Palettes = {{
    {{{15, 56, 15}, {48, 98, 48}, {139, 172, 15}, {155, 188, 15}}},
    {{{29, 43, 83}, {126, 37, 83}, {255, 0, 77}, {255, 241, 232}}},
    {{{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}},
    {{{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}},
}};

void PaletteDither(const CpuProgramContext& ctx) {
  int palette = 0;
  for (int k = 0; k < 4; ++k)
    if (Keyword(ctx, DroneFilterFeature::PaletteKeywords[k])) palette = k;
  const auto& colours = Palettes[static_cast<size_t>(palette)];
  const float pixel = std::clamp(Float(ctx, "_PixelSize", 3) * PixelScale(ctx), 1.0f, 256.0f);
  const int block = std::max(1, static_cast<int>(std::nearbyint(pixel)));
  const float dither = Saturate(Float(ctx, "_Dither", 1));
  static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  ForEachPixel(ctx, [&](int x, int y, const Color&) {
    // Pixels of a block share the colour at its centre: with a block of 3, x = 6 to 8 read x = 7.
    const int bx = x / block, by = y / block;
    const Color c = Fetch(*ctx.source, bx * block + block / 2, by * block + block / 2);
    // The 4x4 threshold pattern advances per block and is centred on zero, from -0.469 to 0.469; a
    // third of it at most is added to the colour.
    const float offset = (static_cast<float>(Bayer[by & 3][bx & 3]) + 0.5f) / 16.0f - 0.5f;
    const Color d = c + Color(1, 1, 1, 0) * (offset * dither / 3.0f);
    size_t best = 0;
    float bestDistance = 1e9f;
    // The handheld and grey palettes are brightness ramps: the picture maps onto them by luminance.
    if (palette == 0 || palette == 3) {
      best = static_cast<size_t>(std::clamp(static_cast<int>(Saturate(Luma(d)) * 4.0f), 0, 3));
      // Below zero, so the nearest-colour search that follows doesn't run and best stands.
      bestDistance = -1;
    }
    for (size_t i = 0; i < 4 && bestDistance >= 0; ++i) {
      const float r = colours[i][0] / 255.0f - d.r, g = colours[i][1] / 255.0f - d.g, b = colours[i][2] / 255.0f - d.b;
      const float dist = r * r + g * g + b * b;
      if (dist < bestDistance) bestDistance = dist, best = i;
    }
    return Color(colours[best][0] / 255.0f, colours[best][1] / 255.0f, colours[best][2] / 255.0f, 1);
  });
}

void DepthHalftone(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const float distance = Float(ctx, "_Distance", 10), scale = PixelScale(ctx);
  const float minDot = Float(ctx, "_MinDot", 3), maxDot = Float(ctx, "_MaxDot", 10);
  const Vector4 rotation = Vector(ctx, "_Rotation", {0.70710678f, 0.70710678f, 0, 0});
  const Color ink = ColourProperty(ctx, "_Ink", {0, 0, 0, 1}), paper = ColourProperty(ctx, "_Paper", {1, 1, 1, 1});
  const bool keep = Keyword(ctx, DroneFilterFeature::KeywordKeepColor);
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    const float t = DistanceRamp(MetresAt(*ctx.source, metres, x, y), distance);
    const float cell = std::max(1.0f, (minDot + (maxDot - minDot) * t) * scale);
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float u = (px * rotation.x + py * rotation.y) / cell, v = (-px * rotation.y + py * rotation.x) / cell;
    const float fu = u - std::floor(u) - 0.5f, fv = v - std::floor(v) - 0.5f;
    // Darker pixels print bigger dots; a full dot just covers its cell.
    const float radius = std::sqrt(Saturate(1 - Luma(c))) * 0.7071f;
    // The square root makes the dot's area follow darkness: a luma of 0.5 gives a radius of 0.5,
    // reaching the cell's edges, and a luma of 1 gives 0, which the strict comparison leaves
    // empty.
    const bool inDot = fu * fu + fv * fv < radius * radius;
    return inDot ? ink : (keep ? c : paper);
  });
}

void Cel(const CpuProgramContext& ctx) {
  const int bands = std::clamp(static_cast<int>(Float(ctx, "_Bands", 3)), 2, 8);
  const float softness = Float(ctx, "_Softness", 0.05f);
  ForEachPixel(ctx, [&](int, int, const Color& c) {
    const float luma = Luma(c);
    const float x = Saturate(luma) * static_cast<float>(bands);
    float band = std::min(std::floor(x), static_cast<float>(bands - 1));
    const float f = x - std::floor(x);
    // Only the last softness part of a band, f above 0.95 by default, blends into the next; the
    // top band has none to blend into.
    if (softness > 0 && band < static_cast<float>(bands - 1)) band += Smooth((f - (1 - softness)) / softness);
    const float target = (band + 0.5f) / static_cast<float>(bands);
    // Scaling by the ratio keeps the hue. With 3 bands a luma of 0.5 lands in band 1 and stays
    // 0.5, and one of 0.2 becomes 1 / 6. Near black the ratio would explode, so a grey takes its
    // place.
    return luma > 0.0001f ? c * (target / luma) : Color(target, target, target, c.a);
  });
}

void InkOutline(const CpuProgramContext& ctx) {
  const DepthToMetres metres(ctx);
  const int reach = std::max(1, static_cast<int>(std::nearbyint(std::clamp(
                                    Float(ctx, "_Thickness", 1.5f) * PixelScale(ctx), 1.0f, 64.0f))));
  const float depthSensitivity = Float(ctx, "_DepthSensitivity", 1), crease = Float(ctx, "_CreaseSensitivity", 1);
  const Color ink = ColourProperty(ctx, "_InkColor", {0, 0, 0, 1});
  const Color paper = ColourProperty(ctx, "_PaperColor", {1, 1, 1, 1});
  const float paperBlend = Float(ctx, "_PaperBlend");
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    const PixelBuffer& s = *ctx.source;
    const float m = MetresAt(s, metres, x, y);
    const float l = MetresAt(s, metres, x - reach, y), r = MetresAt(s, metres, x + reach, y);
    const float d = MetresAt(s, metres, x, y - reach), u = MetresAt(s, metres, x, y + reach);
    const float jump = std::max(std::max(std::fabs(l - m), std::fabs(r - m)), std::max(std::fabs(d - m), std::fabs(u - m)));
    // The jump finds silhouettes, where depth steps; the bend is zero where depth changes evenly
    // across the three samples, so it marks creases and not plain slopes.
    const float bend = std::max(std::fabs(l + r - 2 * m), std::fabs(d + u - 2 * m));
    // Relative to the pixel's own distance, so far surfaces don't fill with lines: at 10 m and
    // sensitivity 1, a jump of 1 m draws nothing, 1.5 m half a line and 2 m a full one.
    const float line = std::max(Saturate(jump / std::max(m, 0.001f) * depthSensitivity * 10 - 1),
                                Saturate(bend / std::max(m, 0.001f) * crease * 40 - 1));
    return Mix(Mix(c, paper, paperBlend), ink, line);
  });
}

void Grain(const CpuProgramContext& ctx) {
  const float size = std::clamp(Float(ctx, "_Size", 2.5f) * PixelScale(ctx), 1.0f, 512.0f);
  const float response = Float(ctx, "_Response", 0.8f);
  const bool colored = Float(ctx, "_Colored") > 0.5f;
  const Vector4 offset = Vector(ctx, "_GrainOffset");
  // Clamped first, since casting a negative float to unsigned is undefined. Adding whole cells
  // shifts the pattern without changing its size.
  const uint32_t ox = static_cast<uint32_t>(std::clamp(offset.x, 0.0f, 4096.0f));
  const uint32_t oy = static_cast<uint32_t>(std::clamp(offset.y, 0.0f, 4096.0f));
  ForEachPixel(ctx, [&](int x, int y, const Color& c) {
    const uint32_t gx = static_cast<uint32_t>(static_cast<float>(x) / size) + ox;
    const uint32_t gy = static_cast<uint32_t>(static_cast<float>(y) / size) + oy;
    const float l = Saturate(Luma(c));
    // Mid tones get full grain; with a response of 0.8, black and white get 0.2 of it.
    const float weight = 1 + (4 * l * (1 - l) - 1) * response;
    const float n = (Hash(gx, gy, 0) - 0.5f) * 0.5f * weight;
    if (!colored) return c + Color(n, n, n, 0);
    return c + Color(n, (Hash(gx, gy, 1) - 0.5f) * 0.5f * weight, (Hash(gx, gy, 2) - 0.5f) * 0.5f * weight, 0);
  });
}

// The preview shader: the tap copies the cropped view (colour with its depth) at the tap's size.
void Preview(const CpuProgramContext& ctx) {
  // Pass 2, the replay, does nothing here; both tap passes produce the same image, colour and
  // depth together.
  if (ctx.draw.shaderPass > 1 || !ctx.source || ctx.source->empty()) return;
  const Vector4 crop = Vector(ctx, "_DF_TapCrop", {1, 1, 0, 0});
  const Vector4 step = Vector(ctx, "_DF_TapStep");
  // Undoes the division in RecordTap: the tap's width is crop.x * 0.25 / step.x. A step of zero
  // gives size 1.
  const int w = step.x > 0 ? std::clamp(static_cast<int>(std::nearbyint(crop.x * 0.25f / step.x)), 1, 8192) : 1;
  const int h = step.y > 0 ? std::clamp(static_cast<int>(std::nearbyint(crop.y * 0.25f / step.y)), 1, 8192) : 1;
  PixelBuffer out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = crop.z + (x + 0.5f) / static_cast<float>(w) * crop.x;
      const float v = crop.w + (y + 0.5f) / static_cast<float>(h) * crop.y;
      Put(out, x, y, Sample(*ctx.source, u, v));
      const int sx = std::clamp(static_cast<int>(u * static_cast<float>(ctx.source->width())), 0, ctx.source->width() - 1);
      const int sy = std::clamp(static_cast<int>(v * static_cast<float>(ctx.source->height())), 0, ctx.source->height() - 1);
      // Nearest texel, not a blend: averaging across an edge would make up a distance where
      // nothing stands.
      out.depth()[static_cast<size_t>(y * w + x)] = ctx.source->GetDepth(sx, sy);
    }
  ctx.target = std::move(out);
}

}  // namespace

void DroneFilterPrograms::Register() {
  const std::pair<const char*, CpuProgram> programs[] = {
      {"Hidden/DroneFilters/GlowBoost", GlowBoost},         {"Hidden/DroneFilters/Halation", Halation},
      {"Hidden/DroneFilters/DepthDispersion", DepthDispersion}, {"Hidden/DroneFilters/Clarity", Clarity},
      {"Hidden/DroneFilters/DepthGrade", DepthGrade},       {"Hidden/DroneFilters/DepthSlice", DepthSlice},
      {"Hidden/DroneFilters/LumaSplit", LumaSplit},         {"Hidden/DroneFilters/Poster", Poster},
      {"Hidden/DroneFilters/PaletteDither", PaletteDither}, {"Hidden/DroneFilters/DepthHalftone", DepthHalftone},
      {"Hidden/DroneFilters/Cel", Cel},                     {"Hidden/DroneFilters/InkOutline", InkOutline},
      {"Hidden/DroneFilters/Grain", Grain},                 {DroneFilterFeature::PreviewShaderName, Preview},
  };
  for (const auto& [shader, program] : programs) CpuPrograms::Register(shader, program);
}
