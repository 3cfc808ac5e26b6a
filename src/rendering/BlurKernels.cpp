/*
 * Works out the level sizes of a blur pyramid and, for each level, a horizontal and a vertical
 * Gaussian kernel whose blur adds up to a target variance. ComputeSizes gives the nominal sizes,
 * ScaleSizes turns them into the effective ones, and ComputeKernels needs both. It carries the
 * variance reached so far from level to level in full-size pixels squared, asks detail::Solve for
 * the sigma that supplies the rest, and lets detail::Build turn that sigma into taps.
 */
#include "rendering/BlurKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WindshieldEffects {

namespace detail {

// Peak 1 and not normalised, so callers divide by their own sum; sigma must not be zero, which
// k_MinSigma ensures.
double Gauss(double x, double sigma) { return std::exp(-x * x / (2.0 * sigma * sigma)); }

// The sigma at which the outermost tap, 4 strides out, has fallen to the edge falloff; stride 2
// gives 8 / 2.448, about 3.27.
double StridedCap(int stride) { return 4.0 * stride / BlurKernels::k_EdgeFalloff; }

double Variance(double sigma, int stride) {
  double moment = 0, norm = 1;
  if (stride == 0) {
    for (int x = 1; x <= 8; ++x) {
      double g = Gauss(x, sigma);
      moment += 2.0 * x * x * g;
      norm += 2.0 * g;
    }
    return moment / norm;
  }
  for (int k = 1; k <= BlurKernels::k_TapPairs; ++k) {
    double x = static_cast<double>(k) * stride;
    double g = Gauss(x, sigma);
    moment += 2.0 * x * x * g;
    norm += 2.0 * g;
  }
  // A fetch midway between two texels averages points half a texel to either side, which adds 0.5
  // squared = 0.25.
  return moment / norm + 0.25;
}

// Bisection, which relies on Variance growing with sigma. The negated test also sends a negative
// or NaN v to k_MinSigma, and an infinite v ends at the cap.
double Solve(double v, double cap, int stride) {
  if (!(v > Variance(BlurKernels::k_MinSigma, stride))) return BlurKernels::k_MinSigma;
  if (v >= Variance(cap, stride)) return cap;
  double lo = BlurKernels::k_MinSigma, hi = cap;
  for (int step = 0; step < BlurKernels::k_SolveSteps; ++step) {
    double mid = (lo + hi) / 2.0;
    if (Variance(mid, stride) < v)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2.0;
}

Kernel Build(double sigma, int stride, float stepX, float stepY, double varianceX, double varianceY) {
  float offsets[4]{}, weights[4]{};
  if (stride != 0) {
    double norm = 1;
    for (int k = 1; k <= 4; ++k) norm += 2.0 * Gauss(static_cast<double>(k) * stride, sigma);
    for (int k = 1; k <= 4; ++k) {
      double x = static_cast<double>(k) * stride;
      offsets[k - 1] = static_cast<float>(x);
      weights[k - 1] = static_cast<float>(Gauss(x, sigma) / norm);
    }
  } else {
    double norm = 1;
    for (int x = 1; x <= 8; ++x) norm += 2.0 * Gauss(x, sigma);
    // Neighbouring texels share one bilinear fetch placed at their weighted centre.
    for (int k = 0; k < 4; ++k) {
      double a = 2 * k + 1, b = 2 * k + 2;
      double ga = Gauss(a, sigma), gb = Gauss(b, sigma);
      double sum = ga + gb;
      weights[k] = static_cast<float>(sum / norm);
      // At a tiny sigma both weights underflow to 0 (sigma 0.05 at x = 3 is exp(-1800)), so the
      // offset falls back to the nearer texel instead of 0 / 0.
      offsets[k] = static_cast<float>(sum > 0 ? (a * ga + b * gb) / sum : a);
    }
  }
  double stored = 0;
  for (float w : weights) stored += w;
  // The bias keeps repeated passes from darkening by the rounding of the stored weights.
  double centre = 1.0 - 2.0 * stored + BlurKernels::k_WeightBias;
  Kernel kernel;
  kernel.direction = {stepX, stepY, static_cast<float>(centre), 0};
  kernel.offsets = {offsets[0], offsets[1], offsets[2], offsets[3]};
  kernel.weights = {weights[0], weights[1], weights[2], weights[3]};
  kernel.varianceX = varianceX;
  kernel.varianceY = varianceY;
  return kernel;
}

}  // namespace detail

float BlurKernels::SanitizeStrength(float strength) {
  if (std::isnan(strength) || strength <= 0) return 0;
  return strength;
}

void BlurKernels::ComputeSizes(std::int32_t width, std::int32_t height, std::span<LevelSize> sizes) {
  if (sizes.empty()) return;
  sizes[0] = {width, height};
  std::int64_t divisor = 1;
  for (std::size_t k = 1; k < sizes.size(); ++k) {
    // Past 2^30 no screen side can stay at the minimum, so the divisor stops growing there.
    if (k + 1 < 31) {
      std::int64_t candidate = std::int64_t{1} << (k + 1);
      // The divisor keeps its last accepted value: 1920 x 1080 reaches 30 x 16 at 64, and since
      // 1080 / 128 is 8, later entries repeat 30 x 16.
      if (width / candidate >= MinLevelSize && height / candidate >= MinLevelSize) divisor = candidate;
    }
    sizes[k] = {static_cast<std::int32_t>(width / divisor), static_cast<std::int32_t>(height / divisor)};
  }
}

namespace {

std::int32_t ScaledSide(std::int32_t side, float scale) {
  float scaled = std::ceil(static_cast<float>(side) * scale);
  // NaN and infinite products also end at 1, so a side is never zero.
  if (!std::isfinite(scaled) || scaled < 1) return 1;
  // The largest float below 2^31 keeps the conversion defined.
  if (scaled >= 2147483520.0f) return 2147483520;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace

void BlurKernels::ScaleSizes(std::span<const LevelSize> sizes, float scaleX, float scaleY,
                             std::span<LevelSize> effective) {
  std::size_t n = std::min(sizes.size(), effective.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (scaleX == 1.0f && scaleY == 1.0f)
      effective[i] = sizes[i];
    else
      effective[i] = {ScaledSide(sizes[i].x, scaleX), ScaledSide(sizes[i].y, scaleY)};
  }
}

engine::Vector4 BlurKernels::SourceSize(LevelSize size) {
  auto x = static_cast<float>(size.x), y = static_cast<float>(size.y);
  return {x, y, 1.0f / x, 1.0f / y};
}

engine::Vector4 BlurKernels::PrefilterGrid(LevelSize source, LevelSize level) {
  // Half of what 4 x level leaves over, rounded down: source 1083 and level 270 give 1. It is
  // negative when the level was rounded up, as 1082 and 271 give -1.
  double marginX = std::floor((static_cast<double>(source.x) - 4.0 * level.x) / 2.0);
  double marginY = std::floor((static_cast<double>(source.y) - 4.0 * level.y) / 2.0);
  return {static_cast<float>(level.x), static_cast<float>(level.y), static_cast<float>(marginX),
          static_cast<float>(marginY)};
}

void BlurKernels::ComputeKernels(std::span<const LevelSize> sizes, std::span<const LevelSize> effective,
                                 float strength, PrefilterMode prefilter, std::span<Kernel> kernels) {
  if (sizes.size() < 2 || effective.size() < sizes.size()) return;
  // Each level needs two kernels, so a short output span limits the levels; entries beyond them
  // stay untouched.
  std::size_t n = std::min(sizes.size() - 1, kernels.size() / 2);
  if (n < 1) return;
  // An empty texture has no pixels to blur; its ratios would not be numbers.
  for (std::size_t i = 0; i <= n; ++i)
    if (sizes[i].x < 1 || sizes[i].y < 1 || effective[i].x < 1 || effective[i].y < 1) return;
  using detail::Variance;
  const double s = SanitizeStrength(strength);
  const double pv = prefilter == PrefilterMode::Tent16 ? k_TentVariance : k_BoxVariance;
  const double refX = sizes[0].x, refY = sizes[0].y;
  // The prefilter's own blur counts as the starting variance, converted from source pixels to
  // full-size pixels.
  double vx = pv * std::pow(refX / effective[0].x, 2);
  double vy = pv * std::pow(refY / effective[0].y, 2);
  const double unstridedVariance = Variance(k_UnstridedCap, 0);

  for (std::size_t i = 0; i < n; ++i) {
    // Level 0 reads the prefilter output, which has the size of level 1.
    std::size_t j = i == 0 ? 1 : i;
    bool down = i > 0 && !(sizes[i + 1] == sizes[j]);
    // Total variance wanted after level i: strength 3.5 gives 98, then 490, so the second step
    // adds 392, four times the first.
    double target = std::isinf(s) ? std::numeric_limits<double>::infinity()
                                  : 8.0 * s * s * (std::pow(4.0, static_cast<double>(i + 1)) - 1.0) / 3.0;
    // Full-size pixels per source texel; the vertical pass uses by because it reads the horizontal
    // result, already at the size of level i + 1.
    double ax = refX / effective[j].x, ay = refY / effective[j].y, by = refY / effective[i + 1].y;
    // Halving fetches land between two source rows.
    double vy1 = down ? vy + 0.25 * ay * ay : vy;
    // The most the unstrided vertical pass can reach; the horizontal pass is held to it too, so
    // that both axes aim for the same blur.
    double capY = vy1 + by * by * unstridedVariance;

    int stride = 0;
    double cap = k_UnstridedCap;
    if (down) {
      // Tap spacing follows the blur already present: sqrt(vx) 16 at ax 4 wants 3, so the stride
      // is 6 texels. The 1e6 limit keeps the int conversion defined.
      double wanted = std::min(0.75 * std::sqrt(vx) / ax, 1e6);
      int u = std::max(1, static_cast<int>(std::nearbyint(wanted)));
      stride = 2 * u;
      double m0 = std::min(target, capY);
      while (stride < k_MaxStride && vx + ax * ax * Variance(detail::StridedCap(stride), stride) < m0) stride += 2;
      cap = detail::StridedCap(stride);
    }
    double m = std::min({target, vx + ax * ax * Variance(cap, stride), capY});

    double sigmaX = detail::Solve((m - vx) / (ax * ax), cap, stride);
    // Adds the variance really reached, not m, so whatever a clamped sigma missed or overshot is
    // accounted for in the next level.
    vx += ax * ax * Variance(sigmaX, stride);
    kernels[2 * i] = detail::Build(sigmaX, stride, static_cast<float>(1.0 / effective[j].x), 0, vx, vy1);

    double sigmaY = detail::Solve((m - vy1) / (by * by), k_UnstridedCap, 0);
    vy = vy1 + by * by * Variance(sigmaY, 0);
    kernels[2 * i + 1] = detail::Build(sigmaY, 0, 0, static_cast<float>(1.0 / effective[i + 1].y), vx, vy);
  }
}

}  // namespace WindshieldEffects
