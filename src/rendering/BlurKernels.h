#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector4.h"

namespace WindshieldEffects {

/// First downsample filter of the glass blur pyramid.
enum class PrefilterMode : std::int32_t { Box4 = 0, Tent16 = 1 };

/// A texture size in pixels.
struct LevelSize {
  std::int32_t x = 0, y = 0;
  friend constexpr bool operator==(const LevelSize&, const LevelSize&) = default;
};

/// One separable blur pass: a centre tap and 4 symmetric tap pairs.
struct Kernel {
  /// x, y: texture-coordinate step of one source texel along the pass axis; z: centre weight; w: 0.
  engine::Vector4 direction;
  /// Distance of each tap pair from the centre, in source texels.
  engine::Vector4 offsets;
  /// Weight of one tap of each pair.
  engine::Vector4 weights;
  /// Accumulated blur variance after this pass, in full-size pixels squared.
  double varianceX = 0, varianceY = 0;
};

/// Pyramid sizes and kernels of the glass blur, solved so each level adds four times the variance
/// of the level before it, measured in pixels of the full-size grab.
class BlurKernels {
 public:
  static constexpr float RecommendedMinStrength = 3.5f;
  static constexpr float RecommendedMaxStrength = 4.45f;
  static constexpr std::int32_t MinLevelSize = 10;
  static constexpr double k_BoxVariance = 1.25;
  static constexpr double k_TentVariance = 3.25;
  static constexpr int k_TapPairs = 4;
  /// sqrt(2 ln 20): a Gaussian has fallen to 1/20 of its peak this many sigmas out.
  static constexpr double k_EdgeFalloff = 2.4477468306808166;
  static constexpr int k_MaxStride = 16;
  static constexpr double k_MinSigma = 0.05;
  static constexpr int k_SolveSteps = 40;
  static constexpr double k_WeightBias = 3.814697265625e-6;
  /// Sigma cap of an unstrided kernel: 8 texels reach the edge falloff.
  static constexpr double k_UnstridedCap = 8.0 / k_EdgeFalloff;

  /// 0 for NaN, zero and negative strengths; anything else (infinity too) unchanged.
  static float SanitizeStrength(float strength);
  /// Fills every entry of `sizes`: entry 0 is the screen, then quarters, eighths, ... while both
  /// sides stay at least MinLevelSize; a level that would be smaller repeats the one before it.
  static void ComputeSizes(std::int32_t width, std::int32_t height, std::span<LevelSize> sizes);
  /// The sizes under dynamic resolution: ceiling of each scaled side, at least 1.
  static void ScaleSizes(std::span<const LevelSize> sizes, float scaleX, float scaleY,
                         std::span<LevelSize> effective);
  /// (width, height, 1 / width, 1 / height).
  static engine::Vector4 SourceSize(LevelSize size);
  /// (level width, level height, left and bottom margin of the prefilter's 4x grid in source pixels).
  static engine::Vector4 PrefilterGrid(LevelSize source, LevelSize level);
  /// Fills 2 x (levels) kernels, the horizontal pass of level i at 2i and its vertical at 2i+1.
  /// `sizes` and `effective` hold the levels plus the full size at 0; nothing for fewer than 2.
  static void ComputeKernels(std::span<const LevelSize> sizes, std::span<const LevelSize> effective,
                             float strength, PrefilterMode prefilter, std::span<Kernel> kernels);
};

namespace detail {

double Gauss(double x, double sigma);
double StridedCap(int stride);
/// Variance in source texels squared of a normalised kernel: 8 taps a side at 1..8 for stride 0,
/// else 4 taps a side at multiples of the stride plus the quarter texel of the halving fetch.
double Variance(double sigma, int stride);
/// The sigma in [k_MinSigma, cap] whose Variance is v.
double Solve(double v, double cap, int stride);
Kernel Build(double sigma, int stride, float stepX, float stepY, double varianceX, double varianceY);

}  // namespace detail

}  // namespace WindshieldEffects
