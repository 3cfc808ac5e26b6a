/*
 * Checks the blur kernel solver from texture sizes to finished kernels. Sizes come first, then
 * scaled sizes, then two kernels per level: index 2 * i is the horizontal pass of level i and 2 *
 * i + 1 the vertical one. Variances accumulate from pass to pass and are measured in full-size
 * pixels squared, which lets levels of different resolution be compared. The results are held
 * against a closed formula and against an impulse pushed through the same taps.
 */
#include "rendering/BlurKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

using WindshieldEffects::BlurKernels;
using WindshieldEffects::Kernel;
using WindshieldEffects::LevelSize;
using WindshieldEffects::PrefilterMode;
namespace detail = WindshieldEffects::detail;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Both size lists have one entry more than there are levels, because entry 0 is the full-size
// source. There are two kernels per level.
struct Pyramid {
  std::vector<LevelSize> sizes, effective;
  std::vector<Kernel> kernels;
};

// Runs the three stages in the order they depend on each other: scaling reads the sizes, and the
// kernels need both lists. The vectors are sized beforehand because the stages fill the storage
// they are given.
Pyramid Solve(int width, int height, int levels, float strength, PrefilterMode prefilter = PrefilterMode::Box4,
              float scaleX = 1, float scaleY = 1) {
  Pyramid p;
  p.sizes.resize(levels + 1);
  p.effective.resize(levels + 1);
  p.kernels.resize(2 * levels);
  BlurKernels::ComputeSizes(width, height, p.sizes);
  BlurKernels::ScaleSizes(p.sizes, scaleX, scaleY, p.effective);
  BlurKernels::ComputeKernels(p.sizes, p.effective, strength, prefilter, p.kernels);
  return p;
}

// Total variance wanted after a level, the sum of 8 * s * s * 4^n for n from 0 to level. With s =
// 2 that is 32, then 32 + 128 = 160, then 160 + 512 = 672.
double Target(double s, int level) { return 8.0 * s * s * (std::pow(4.0, level + 1) - 1.0) / 3.0; }

// Runs an impulse through one pass the way the shader fetches it: every tap is a bilinear read at
// `centre` +- offset, split over the two texels around it. Returns the spread in source texels squared.
double MeasuredVariance(const Kernel& k, double centre) {
  // Weights are collected by texel index in a map because taps left of the centre land on negative
  // indices.
  std::map<int, double> texels;
  auto fetch = [&](double at, double weight) {
    // Texel t covers [t, t + 1); its centre is t + 0.5.
    double pos = at - 0.5;
    // A read at 2.0 gives pos 1.5, so lo is 1 and f is 0.5: texels 1 and 2 get half the weight
    // each. Floor, unlike a cast, also rounds negative positions down.
    double lo = std::floor(pos), f = pos - lo;
    texels[static_cast<int>(lo)] += weight * (1 - f);
    texels[static_cast<int>(lo) + 1] += weight * f;
  };
  // The centre tap's weight is stored in direction.z. Adding 0.5 puts the read on the middle of
  // texel 0, and a centre of 0.5 moves it to the edge between texels 0 and 1.
  fetch(0.5 + centre, k.direction.z);
  for (int p = 0; p < 4; ++p) {
    fetch(0.5 + centre + k.offsets[p], k.weights[p]);
    fetch(0.5 + centre - k.offsets[p], k.weights[p]);
  }
  double sum = 0, mean = 0, square = 0;
  for (auto [t, w] : texels) {
    sum += w;
    mean += w * t;
    square += w * t * t;
  }
  // Dividing by the sum is needed because the weights add up to slightly more than 1. Subtracting
  // the squared mean removes the half-texel shift of a halving pass, leaving only the spread.
  mean /= sum;
  return square / sum - mean * mean;
}

// Odd sizes round down, so 135 becomes 67 and 45 becomes 22. Both axes stop together: 20x11 would
// halve to 10x5, and the height of 5 stops the width too. Exactly 10 is still allowed, as 40x40
// shows.
TEST(BlurKernels, LevelSizesQuarterThenHalveAndRepeatBelowTheMinimum) {
  struct Case {
    int width, height, levels;
    std::vector<LevelSize> expected;
  };
  const std::vector<Case> cases = {
      {1920, 1080, 3, {{1920, 1080}, {480, 270}, {240, 135}, {120, 67}}},
      {1280, 720, 7, {{1280, 720}, {320, 180}, {160, 90}, {80, 45}, {40, 22}, {20, 11}, {20, 11}, {20, 11}}},
      // A quarter would be under 10 pixels: every level keeps the full size.
      {30, 200, 3, {{30, 200}, {30, 200}, {30, 200}, {30, 200}}},
      {40, 40, 2, {{40, 40}, {10, 10}, {10, 10}}},
  };
  for (const auto& c : cases) {
    std::vector<LevelSize> sizes(c.levels + 1);
    BlurKernels::ComputeSizes(c.width, c.height, sizes);
    ASSERT_EQ(sizes.size(), c.expected.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_EQ(sizes[i].x, c.expected[i].x) << c.width << "x" << c.height << " level " << i;
      EXPECT_EQ(sizes[i].y, c.expected[i].y) << c.width << "x" << c.height << " level " << i;
    }
  }
}

TEST(BlurKernels, ScaledSizesTakeTheCeilingNeverBelowOne) {
  const std::vector<LevelSize> sizes = {{1921, 1081}, {480, 270}, {3, 1}};
  struct Case {
    float scaleX, scaleY;
    std::vector<LevelSize> expected;
  };
  const std::vector<Case> cases = {
      {1, 1, {{1921, 1081}, {480, 270}, {3, 1}}},
      {0.5f, 1, {{961, 1081}, {240, 270}, {2, 1}}},
      {0.75f, 0.5f, {{1441, 541}, {360, 135}, {3, 1}}},
      {0, 0.01f, {{1, 11}, {1, 3}, {1, 1}}},
      {kInf, 1, {{1, 1081}, {1, 270}, {1, 1}}},
      {std::nanf(""), 1, {{1, 1081}, {1, 270}, {1, 1}}},
  };
  for (const auto& c : cases) {
    std::vector<LevelSize> effective(sizes.size());
    BlurKernels::ScaleSizes(sizes, c.scaleX, c.scaleY, effective);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_EQ(effective[i].x, c.expected[i].x) << c.scaleX << " level " << i;
      EXPECT_EQ(effective[i].y, c.expected[i].y) << c.scaleY << " level " << i;
    }
  }
}

// The margin is half of what the source has beyond four times the level size, rounded down. 1923 -
// 4 * 480 = 3 gives 1, and 35 - 4 * 10 = -5 gives -3, where integer division in C++ would give -2.
TEST(BlurKernels, SourceSizeAndPrefilterGridCentreTheFourfoldGrid) {
  auto src = BlurKernels::SourceSize({1920, 1080});
  EXPECT_EQ(src.x, 1920);
  EXPECT_EQ(src.y, 1080);
  EXPECT_FLOAT_EQ(src.z, 1.0f / 1920);
  EXPECT_FLOAT_EQ(src.w, 1.0f / 1080);

  struct Case {
    LevelSize source, level;
    float marginX, marginY;
  };
  const std::vector<Case> cases = {
      {{1920, 1080}, {480, 270}, 0, 0},
      {{1923, 1081}, {480, 270}, 1, 0},
      // A grid wider than the source (a tiny screen) starts outside it, rounding down.
      {{30, 35}, {30, 10}, -45, -3},
  };
  for (const auto& c : cases) {
    auto grid = BlurKernels::PrefilterGrid(c.source, c.level);
    EXPECT_EQ(grid.x, static_cast<float>(c.level.x));
    EXPECT_EQ(grid.y, static_cast<float>(c.level.y));
    EXPECT_EQ(grid.z, c.marginX) << c.source.x;
    EXPECT_EQ(grid.w, c.marginY) << c.source.y;
  }
}

// Infinity passes through unchanged because it is a usable request for the strongest blur.
// Negative zero compares equal to zero, so its sign is not checked.
TEST(BlurKernels, SanitizeStrengthZeroesWhatIsNotAPositiveNumber) {
  struct Case {
    float in, out;
  };
  const std::vector<Case> cases = {{std::nanf(""), 0}, {0, 0}, {-0.0f, 0}, {-3, 0}, {-kInf, 0},
                                   {3.5f, 3.5f}, {1e-30f, 1e-30f}, {kInf, kInf}};
  for (const auto& c : cases) EXPECT_EQ(BlurKernels::SanitizeStrength(c.in), c.out) << c.in;
}

TEST(BlurKernels, SolveReturnsItsEndpointsExactlyAndInvertsTheVarianceBetween) {
  for (int stride : {0, 2, 6, 16}) {
    // Stride 0 stands for the unstrided kernel, which has its own upper limit; other strides
    // compute theirs.
    double cap = stride == 0 ? BlurKernels::k_UnstridedCap : detail::StridedCap(stride);
    double low = detail::Variance(BlurKernels::k_MinSigma, stride);
    double high = detail::Variance(cap, stride);
    EXPECT_EQ(detail::Solve(low, cap, stride), 0.05) << stride;
    EXPECT_EQ(detail::Solve(low - 1, cap, stride), 0.05) << stride;
    // NaN fails every comparison, so it needs a defined result: the lower end of the range.
    EXPECT_EQ(detail::Solve(std::nan(""), cap, stride), 0.05) << stride;
    EXPECT_EQ(detail::Solve(high, cap, stride), cap) << stride;
    EXPECT_EQ(detail::Solve(high * 10, cap, stride), cap) << stride;
    for (double t : {0.1, 0.5, 0.9}) {
      double v = low + t * (high - low);
      double sigma = detail::Solve(v, cap, stride);
      EXPECT_GT(sigma, 0.05);
      EXPECT_LT(sigma, cap);
      // The tolerance is relative to the largest variance, since values near the low end are too
      // small to give a useful scale.
      EXPECT_NEAR(detail::Variance(sigma, stride), v, 1e-9 * high) << stride << " at " << t;
    }
  }
  EXPECT_DOUBLE_EQ(BlurKernels::k_UnstridedCap, 3.2683118612290794);
}

TEST(BlurKernels, EveryKernelSumsToOnePlusTheBiasAtSinglePrecision) {
  // The list runs from no blur at all to one that no kernel can reach, so both clamped ends are
  // summed as well as the range between.
  const float strengths[] = {0, 2, BlurKernels::RecommendedMinStrength, BlurKernels::RecommendedMaxStrength, 40, kInf};
  for (auto prefilter : {PrefilterMode::Box4, PrefilterMode::Tent16})
    for (float s : strengths)
      for (float scale : {1.0f, 0.7f}) {
        auto p = Solve(1920, 1080, 7, s, prefilter, scale, scale);
        for (std::size_t k = 0; k < p.kernels.size(); ++k) {
          const Kernel& kernel = p.kernels[k];
          // Each of the four weights counts twice because its tap is read on both sides of the
          // centre.
          float total = kernel.direction.z +
                        2 * (kernel.weights.x + kernel.weights.y + kernel.weights.z + kernel.weights.w);
          // The bias is 32 float steps above 1, while EXPECT_FLOAT_EQ tolerates 4, so a sum of
          // plain 1 would fail.
          EXPECT_FLOAT_EQ(total, 1.0f + 3.814697265625e-6f) << "strength " << s << " kernel " << k;
          EXPECT_EQ(kernel.direction.w, 0);
        }
      }
}

TEST(BlurKernels, LevelsReachTheirTargetsOnBothAxes) {
  struct Case {
    int width, height, levels;
    float strength;
    PrefilterMode prefilter;
    float scale;
  };
  const std::vector<Case> cases = {
      {1920, 1080, 3, 2, PrefilterMode::Box4, 1},
      {1920, 1080, 3, 3.5f, PrefilterMode::Tent16, 1},
      {1920, 1080, 4, 4.45f, PrefilterMode::Box4, 0.75f},
      {1280, 720, 4, 4.45f, PrefilterMode::Tent16, 1},
  };
  for (const auto& c : cases) {
    auto p = Solve(c.width, c.height, c.levels, c.strength, c.prefilter, c.scale, c.scale);
    for (int i = 0; i < c.levels; ++i) {
      const Kernel& h = p.kernels[2 * i];
      const Kernel& v = p.kernels[2 * i + 1];
      double target = Target(c.strength, i);
      EXPECT_NEAR(h.varianceX, target, 1e-6 * target) << c.width << " strength " << c.strength << " level " << i;
      EXPECT_NEAR(v.varianceY, target, 1e-6 * target) << c.width << " strength " << c.strength << " level " << i;
      // The vertical pass leaves the x spread alone, so its kernel repeats the horizontal one's
      // value.
      EXPECT_EQ(v.varianceX, h.varianceX);
      // The horizontal pass moves y only by the quarter texel of a halving fetch.
      double ay = static_cast<double>(p.sizes[0].y) / p.effective[i == 0 ? 1 : i].y;
      // The spread already present before this pass: the prefilter's at level 0, the previous
      // vertical kernel's after that. Four equal neighbouring taps have a variance of (16 - 1) /
      // 12 = 1.25, scaled here from prefilter texels to full-size pixels.
      double before = i == 0 ? (c.prefilter == PrefilterMode::Tent16 ? 3.25 : 1.25) *
                                   std::pow(static_cast<double>(p.sizes[0].y) / p.effective[0].y, 2)
                             : p.kernels[2 * i - 1].varianceY;
      EXPECT_DOUBLE_EQ(h.varianceY, i == 0 ? before : before + 0.25 * ay * ay) << "level " << i;
    }
  }
  auto two = Solve(1920, 1080, 3, 2);
  // Written out as plain numbers so that an error in the Target helper cannot hide one in the
  // solver.
  EXPECT_NEAR(two.kernels[1].varianceY, 32, 1e-6);
  EXPECT_NEAR(two.kernels[3].varianceY, 160, 1e-6);
  EXPECT_NEAR(two.kernels[5].varianceY, 672, 1e-6);
}

TEST(BlurKernels, PassStepsFollowTheTexturesTheyRead) {
  // At half scale the effective sizes are 960x540, 240x135, 120x68 and 60x34. A horizontal pass
  // above level 0 steps by texels of the level before it, a vertical pass by texels of its own
  // level, so kernels 2 and 3 use 1/240 and 1/68.
  auto p = Solve(1920, 1080, 3, 3.5f, PrefilterMode::Box4, 0.5f, 0.5f);
  // Level 0 reads the prefilter output, the size of level 1.
  EXPECT_FLOAT_EQ(p.kernels[0].direction.x, 1.0f / 240);
  EXPECT_EQ(p.kernels[0].direction.y, 0);
  EXPECT_EQ(p.kernels[1].direction.x, 0);
  EXPECT_FLOAT_EQ(p.kernels[1].direction.y, 1.0f / 135);
  EXPECT_FLOAT_EQ(p.kernels[2].direction.x, 1.0f / 240);
  EXPECT_FLOAT_EQ(p.kernels[3].direction.y, 1.0f / 68);
  EXPECT_FLOAT_EQ(p.kernels[4].direction.x, 1.0f / 120);
  EXPECT_FLOAT_EQ(p.kernels[5].direction.y, 1.0f / 34);
}

// An impulse through each pass spreads by exactly what the kernel says it adds.
TEST(BlurKernels, BlurredImpulseSpreadsByTheSolvedVariancePerLevel) {
  // The impulse is simulated in texels of each pass, then scaled by the squared texel size so that
  // the passes can be added up. Variances of successive blurs simply add.
  for (float s : {2.0f, 3.5f, 4.45f, kInf})
    for (auto prefilter : {PrefilterMode::Box4, PrefilterMode::Tent16}) {
      auto p = Solve(1920, 1080, 5, s, prefilter, 0.8f, 0.8f);
      double pv = prefilter == PrefilterMode::Tent16 ? 3.25 : 1.25;
      double vx = pv * std::pow(1920.0 / p.effective[0].x, 2);
      double vy = pv * std::pow(1080.0 / p.effective[0].y, 2);
      for (int i = 0; i < 5; ++i) {
        int j = i == 0 ? 1 : i;
        // Halving happens only when the output differs in size from the texture read. Level 0
        // never halves, since source and output both have the size of entry 1.
        bool down = i > 0 && !(p.sizes[i + 1] == p.sizes[j]);
        double ax = 1920.0 / p.effective[j].x, ay = 1080.0 / p.effective[j].y;
        double by = 1080.0 / p.effective[i + 1].y;
        // A halving pass samples between two source texels on both axes.
        double centre = down ? 0.5 : 0.0;
        vx += ax * ax * MeasuredVariance(p.kernels[2 * i], centre);
        // The horizontal pass of a halving level also reads midway between two rows. Half a texel
        // to either side is a variance of 0.25, here in full-size pixels.
        if (down) vy += 0.25 * ay * ay;
        vy += by * by * MeasuredVariance(p.kernels[2 * i + 1], 0);
        EXPECT_NEAR(vx, p.kernels[2 * i].varianceX, 0.01 * vx) << "strength " << s << " level " << i;
        EXPECT_NEAR(vy, p.kernels[2 * i + 1].varianceY, 0.01 * vy) << "strength " << s << " level " << i;
        // An infinite strength has no finite target, so there the simulation is compared only with
        // what the kernels report.
        if (std::isfinite(s)) {
          double target = Target(s, i);
          EXPECT_NEAR(vx, target, 0.01 * target) << "strength " << s << " level " << i;
          EXPECT_NEAR(vy, target, 0.01 * target) << "strength " << s << " level " << i;
        }
      }
    }
}

TEST(BlurKernels, WithoutStrengthLevelsAreNearlyCopies) {
  // Negative and NaN strengths must behave exactly like zero.
  for (float s : {0.0f, -2.0f, std::nanf("")}) {
    auto p = Solve(1920, 1080, 3, s);
    for (std::size_t k = 0; k < p.kernels.size(); ++k) {
      EXPECT_NEAR(p.kernels[k].direction.z, 1.0f, 1e-5f) << s << " kernel " << k;
      EXPECT_NEAR(p.kernels[k].weights.x, 0.0f, 1e-6f) << s << " kernel " << k;
    }
    // Only the prefilter and the halving fetches spread the image.
    EXPECT_NEAR(p.kernels[1].varianceY, 1.25, 1e-6);
    // Level 1 reads texels 4 pixels wide, so its halving fetch adds 4 * 4 * 0.25 = 4 to the
    // prefilter's 1.25.
    EXPECT_NEAR(p.kernels[3].varianceX, 1.25 + 16 * 0.25, 1e-6);
    EXPECT_NEAR(p.kernels[3].varianceY, 1.25 + 16 * 0.25, 1e-6);
  }
}

TEST(BlurKernels, InfiniteStrengthTakesTheLargestVarianceBothAxesReach) {
  auto p = Solve(1920, 1080, 4, kInf);
  double previous = 0;
  for (int i = 0; i < 4; ++i) {
    const Kernel& h = p.kernels[2 * i];
    const Kernel& v = p.kernels[2 * i + 1];
    EXPECT_TRUE(std::isfinite(v.varianceY));
    // Rounded sizes make the axes differ: level 120x67 has texels 16 pixels wide but about 16.1
    // high. Both axes must still end at the same variance, so the one that reaches less decides.
    EXPECT_NEAR(h.varianceX, v.varianceY, 1e-6 * v.varianceY) << "level " << i;
    EXPECT_GT(v.varianceY, previous);
    previous = v.varianceY;
  }
  // Past any reachable target the kernels stop growing.
  auto huge = Solve(1920, 1080, 4, 1e6f);
  for (std::size_t k = 0; k < p.kernels.size(); ++k)
    EXPECT_DOUBLE_EQ(huge.kernels[k].varianceX, p.kernels[k].varianceX) << "kernel " << k;
}

TEST(BlurKernels, TinyScreenLevelsStayUnstridedAndAddNoHalving) {
  // A quarter of 30 is under the minimum, so all levels keep 30x30 and no pass halves.
  auto p = Solve(30, 30, 3, 3.5f);
  for (int i = 0; i < 3; ++i) {
    const Kernel& h = p.kernels[2 * i];
    // Unstrided pairs merge texels 1 and 2, 3 and 4, ...: offsets inside those spans.
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(h.offsets[k], 2 * k + 1) << "level " << i;
      EXPECT_LE(h.offsets[k], 2 * k + 2) << "level " << i;
    }
    // Without a halving fetch the horizontal pass must hand on the y variance unchanged, hence the
    // exact comparison.
    double before = i == 0 ? 1.25 : p.kernels[2 * i - 1].varianceY;
    EXPECT_EQ(h.varianceY, before) << "level " << i;
  }
}

// The stride starts near three quarters of the blur so far and steps by 2 while it cannot reach.
TEST(BlurKernels, HalvingPassesPickTheSmallestEvenStrideThatReaches) {
  // The strides belong to levels 1 and 2, the first two that halve.
  struct Case {
    float strength;
    std::vector<float> strides;
  };
  const std::vector<Case> cases = {
      {2, {2, 2}},
      // Three quarters of the blur so far rounds to 1, whose stride of 2 falls short: one step.
      {2.5f, {4, 4}},
      {3.5f, {4, 4}},
      {4.45f, {4, 6}},
  };
  for (const auto& c : cases) {
    auto p = Solve(1920, 1080, 3, c.strength);
    // Level 0 never halves: its pairs merge neighbouring texels.
    EXPECT_GT(p.kernels[0].offsets.x, 1);
    EXPECT_LT(p.kernels[0].offsets.x, 2);
    for (int i = 1; i < 3; ++i) {
      const Kernel& h = p.kernels[2 * i];
      float stride = c.strides[i - 1];
      // Strided taps sit at whole multiples of the stride. The centre of a halving pass lies
      // midway between two texels, and whole-number offsets keep the other taps midway too.
      EXPECT_EQ(h.offsets.x, stride) << "strength " << c.strength << " level " << i;
      EXPECT_EQ(h.offsets.y, 2 * stride);
      EXPECT_EQ(h.offsets.w, 4 * stride);
    }
  }
}

TEST(BlurKernels, FewerThanOneLevelOrAnEmptyTextureLeavesTheKernels) {
  Kernel untouched;
  // A variance cannot be negative, so -7 surviving proves that the kernel was not written.
  untouched.varianceX = -7;
  std::vector<Kernel> kernels(2, untouched);
  std::vector<LevelSize> one = {{1920, 1080}};
  BlurKernels::ComputeKernels(one, one, 3.5f, PrefilterMode::Box4, kernels);
  // Two entries make one full level, so it is the zero width that must stop the solver here and
  // not the level count.
  std::vector<LevelSize> empty = {{0, 1080}, {0, 270}};
  BlurKernels::ComputeKernels(empty, empty, 3.5f, PrefilterMode::Box4, kernels);
  for (const auto& k : kernels) EXPECT_EQ(k.varianceX, -7);
}

}  // namespace
