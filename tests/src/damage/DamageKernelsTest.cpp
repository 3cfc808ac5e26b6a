#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "damage/DamageJob.h"
#include "damage/GenerateNoise.h"
#include "engine/jobs/JobsUtility.h"

namespace {

using CarDamage::DamageJob;
using CarDamage::GenerateNoise;
using engine::Color;
using engine::Vector3;
using engine::jobs::NativeArray;

// Four vertices on a line from the impact point, all at their undamaged places.
struct Strip {
  std::vector<Vector3> places{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  NativeArray<Vector3> verts{std::span<const Vector3>(places)};
  NativeArray<Vector3> initial{std::span<const Vector3>(places)};
  NativeArray<Color> colors{4};
  NativeArray<float> limits{4};
  NativeArray<std::atomic<bool>> damaged{1};

  Strip() {
    for (int i = 0; i < 4; ++i) limits[i] = 0.3f;
  }
  // Strength 3 keeps the numbers round: the weight is 0.003 / d^3, capped at 0.03.
  DamageJob Hit(Vector3 push, float k = 3) const {
    return DamageJob{verts, colors, initial, limits, Vector3::zero(), push, 1, damaged, k, 1, 7};
  }
  void Run(const DamageJob& job) const {
    for (int i = 0; i < verts.Length(); ++i) job.Execute(i);
  }
  float Depth(int i) const { return (verts[i] - initial[i]).magnitude(); }
};

TEST(DamageKernelsTest, ADentIsDeepestAtTheImpactAndFallsOffSteeply) {
  Strip s;
  s.Run(s.Hit({0, 0, -2}));
  // Push 2 m x weight: capped 0.03 under the impact, 0.003 / 0.125 at 0.5 m, 0.003 at 1 m,
  // and below the 0.001 threshold at 2 m.
  EXPECT_NEAR(s.verts[0].z, -0.06f, 1e-6f);
  EXPECT_NEAR(s.verts[1].z, -0.048f, 1e-6f);
  EXPECT_NEAR(s.verts[2].z, -0.006f, 1e-6f);
  EXPECT_EQ(s.verts[3].z, 0.0f);
  EXPECT_EQ(s.verts[0].x, 0.0f) << "the push is along the push vector only";
  EXPECT_TRUE(s.damaged[0].load());

  // Scratches: 4 |g|² x 7 in red, green and blue, one in alpha per touching hit.
  EXPECT_NEAR(s.colors[0].r, 4 * 0.06f * 0.06f * 7, 1e-6f);
  EXPECT_NEAR(s.colors[1].g, 4 * 0.048f * 0.048f * 7, 1e-6f);
  EXPECT_EQ(s.colors[0].a, 1.0f);
  EXPECT_EQ(s.colors[3].r, 0.0f);
  EXPECT_EQ(s.colors[3].a, 0.0f) << "a vertex the hit did not reach counts no hit";
}

TEST(DamageKernelsTest, NoVertexEverEndsFartherThanItsDentLimit) {
  Strip s;
  s.limits[0] = 0.05f;
  s.limits[1] = 0.1f;
  for (int hit = 0; hit < 20; ++hit) {
    s.Run(s.Hit({0.3f, -1.5f, -2}));
    ASSERT_LE(s.Depth(0), 0.05f + 1e-6f);
    ASSERT_LE(s.Depth(1), 0.1f + 1e-6f);
  }
  EXPECT_NEAR(s.Depth(0), 0.05f, 1e-6f) << "a repeatedly hit vertex reaches its limit";
}

TEST(DamageKernelsTest, ScratchesAddAtMostSevenTenthsPerHitAndAlphaCountsHits) {
  Strip s;
  for (int hit = 0; hit < 3; ++hit) s.Run(s.Hit({0, 0, -20}));
  EXPECT_NEAR(s.colors[0].r, 2.1f, 1e-5f);
  EXPECT_NEAR(s.colors[0].b, 2.1f, 1e-5f);
  EXPECT_EQ(s.colors[0].a, 3.0f);
}

TEST(DamageKernelsTest, AHitThatMovesNothingLeavesTheMeshFlagDown) {
  Strip s;
  s.Run(s.Hit({0, 0, -2}, 0));
  s.Run(s.Hit({0, 0, -2}, std::nanf("")));
  EXPECT_FALSE(s.damaged[0].load());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.verts[i].z, 0.0f);

  // Only the far vertex in reach: still below the threshold.
  DamageJob far = s.Hit({0, 0, -2});
  far.Execute(3);
  EXPECT_FALSE(s.damaged[0].load());
}

TEST(DamageKernelsTest, DentLimitsSpanTheirRangeAndRepeat) {
  std::vector<Vector3> points;
  for (int i = 0; i < 2000; ++i) points.emplace_back(static_cast<float>(i % 20) * 0.1f, static_cast<float>(i / 20) * 0.05f, 0.3f);
  NativeArray<Vector3> verts{std::span<const Vector3>(points)};
  auto limits = [&](const engine::Matrix4x4& localToParent) {
    NativeArray<float> out(2000);
    GenerateNoise job{out, verts, localToParent, 2.1f, 0.12f, 0.3f};
    for (int i = 0; i < 2000; ++i) job.Execute(i);
    return std::vector<float>(out.AsSpan().begin(), out.AsSpan().end());
  };
  std::vector<float> a = limits(engine::Matrix4x4::identity());
  float lo = 1, hi = 0;
  for (float r : a) {
    ASSERT_GE(r, 0.12f);
    ASSERT_LE(r, 0.3f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_LT(lo, 0.15f);
  EXPECT_GT(hi, 0.27f);
  EXPECT_EQ(a, limits(engine::Matrix4x4::identity()));

  // The noise is read in the parent's space: a part moved along the body gets other limits.
  EXPECT_NE(a, limits(engine::Matrix4x4::Translate({0.37f, 0, 0})));
}

}  // namespace
