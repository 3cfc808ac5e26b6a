/*
 * Checks the arithmetic behind reflection probe updates as plain functions, with no scene or
 * renderer. The schedule picks which cube faces to draw next, and two gates decide whether an
 * update may run, keeping their memory in a RefreshState that the caller passes in each time. The
 * rest covers mip counts, shadow map sizes, blur levels and face directions, mostly as tables of
 * input and expected result.
 */
#include "rendering/ReflectionProbeMath.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace math = ReflectionProbeMath;

namespace {

// Only the first count entries of the schedule's array are meaningful, so the rest is cut off
// before comparing.
std::vector<int> Faces(const math::FaceSchedule& s) { return {s.faces.begin(), s.faces.begin() + s.count}; }

TEST(ReflectionProbeSchedule, FacesCycleInAlignedPairsAndSingles) {
  struct Case {
    int faces;
    std::vector<int> expected;
    int pair;
  };
  // Carried from case to case and advanced by each call, so the rows form one sequence and cannot
  // be reordered. After {2, 3, 4} it stands at 5, which is why nine faces, cut to six, begin there
  // and wrap round, and why zero, raised to one, gives face 5 again.
  int next = 0;
  // One face three times, then pairs: face 3 is aligned down to 2.
  const std::vector<Case> cases{{1, {0}, -1},    {1, {1}, -1},    {1, {2}, -1}, {2, {2, 3}, 1},
                                {2, {4, 5}, 2},  {2, {0, 1}, 0},  {3, {2, 3, 4}, -1},
                                {9, {5, 0, 1, 2, 3, 4}, -1}, {0, {5}, -1}};
  for (const Case& c : cases) {
    const math::FaceSchedule s = math::ScheduleFaces(next, c.faces);
    EXPECT_EQ(Faces(s), c.expected) << c.faces;
    EXPECT_EQ(s.pairIndex, c.pair) << c.faces;
    // One bit per face: {2, 3} gives 4 + 8 = 12.
    int mask = 0;
    for (int f : c.expected) mask |= 1 << f;
    EXPECT_EQ(s.mask, mask);
  }
}

TEST(ReflectionProbeGates, StationaryGateCompletesTheCubeThenWaitsForTheKeepalive) {
  math::RefreshState s;
  const engine::Vector3 here{1, 0, 0};
  EXPECT_TRUE(math::PassStationaryGate(s, true, 0.03f, 5, here, 0)) << "no anchor yet";
  // The test plays the renderer here: it marks the faces as drawn, which the gate itself does not
  // do.
  s.facesRenderedMask = math::AllFacesMask;
  EXPECT_FALSE(math::PassStationaryGate(s, true, 0.03f, 5, {1.03f, 0, 0}, 1)) << "0.03 m still counts as standing";
  EXPECT_FALSE(math::PassStationaryGate(s, true, 0.03f, 5, here, 4.9f));
  EXPECT_TRUE(math::PassStationaryGate(s, true, 0.03f, 5, here, 5)) << "keepalive re-renders the cube";
  EXPECT_EQ(s.facesRenderedMask, 0);
  // Three of six faces are done. The gate must not stop in the middle, or the cube would mix old
  // and new faces.
  s.facesRenderedMask = 0b000111;
  EXPECT_TRUE(math::PassStationaryGate(s, true, 0.03f, 5, here, 5.1f)) << "an incomplete cube keeps rendering";
  s.facesRenderedMask = math::AllFacesMask;
  EXPECT_TRUE(math::PassStationaryGate(s, true, 0.03f, 5, {1.05f, 0, 0}, 6)) << "moving restarts";
  EXPECT_EQ(s.facesRenderedMask, 0);
  EXPECT_EQ(s.stationaryAnchor, (engine::Vector3{1.05f, 0, 0}));
  s.facesRenderedMask = math::AllFacesMask;
  EXPECT_FALSE(math::PassStationaryGate(s, true, 0.03f, 0, {1.05f, 0, 0}, 100)) << "no keepalive: never";
  EXPECT_TRUE(math::PassStationaryGate(s, false, 0.03f, 0, {1.05f, 0, 0}, 100)) << "gate off";
  EXPECT_TRUE(math::PassStationaryGate(s, true, 0, 0, {1.05f, 0, 0}, 100)) << "epsilon 0 switches it off";
}

TEST(ReflectionProbeGates, RefreshRateBucket) {
  math::RefreshState s;
  // A cap of 25 cubes a second earns 25 * 6 / 60 = 2.5 faces a frame and each update spends 2, so
  // it never runs dry, while the credit stays within one cube.
  float now = 0;
  for (int frame = 0; frame < 120; ++frame) {
    now += 1.0f / 60.0f;
    ASSERT_TRUE(math::PassRefreshRateGate(s, 25, 2, now)) << frame;
    ASSERT_LE(s.faceCredit, 6.0f);
  }
  math::RefreshState slow;
  std::vector<bool> passed;
  // The credit runs 6 to 4, 4.1 to 2.1, 2.2 to 0.2, and then 0.3 is too little for two faces.
  for (int frame = 1; frame <= 6; ++frame) passed.push_back(math::PassRefreshRateGate(slow, 1, 2, frame / 60.0f));
  // A full bucket of 6 faces lasts three updates; one cube a second refills it 0.1 face per frame.
  EXPECT_EQ(passed, (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_TRUE(math::PassRefreshRateGate(slow, 0, 2, 0.2f)) << "no cap";
}

TEST(ReflectionProbeLevels, MipCountsAndShadowMapSizes) {
  EXPECT_EQ(math::FullMipCount(256), 9);
  EXPECT_EQ(math::FullMipCount(1), 1);
  struct Mips {
    bool merged;
    int asked, expected;
  };
  // With merging, zero or less means the full chain, 1 is raised to 2 and 20 is cut to the 9 that
  // 256 texels allow. Without merging the request is ignored.
  for (const Mips& m : std::vector<Mips>{{true, 0, 9}, {true, -1, 9}, {true, 1, 2}, {true, 5, 5}, {true, 20, 9},
                                         {false, 1, 9}, {false, 5, 9}})
    EXPECT_EQ(math::MipCount(m.merged, m.asked, 256), m.expected) << m.merged << " " << m.asked;
  struct Shadow {
    int asked, size;
  };
  // The nearest power of two wins and a tie goes up: 384 lies midway between 256 and 512 and gives
  // 512, while 1535 falls just short of the middle and gives 1024. Results stay within 256 and
  // 4096.
  for (const Shadow& s : std::vector<Shadow>{{300, 256}, {400, 512}, {384, 512}, {100, 256}, {9000, 4096},
                                             {1536, 2048}, {1535, 1024}, {2048, 2048}})
    EXPECT_EQ(math::ProbeShadowmapResolution(s.asked), s.size) << s.asked;
}

TEST(ReflectionProbeLevels, ConvolutionLevelsOfTheDefaults) {
  // The two-pass copy levels keep their old order: 8.640 before 7.000 at the last mip.
  const std::vector<float> legacy{3.272f, 5.107f, 6.149f, 6.928f, 7.441f, 8.000f, 8.640f, 7.000f};
  const std::vector<float> merged{3.272f, 4.938f, 5.919f, 6.572f, 7.158f, 7.592f, 8.043f, 8.000f};
  // Mip 0 is the sharp picture and is left out, so mip m sits at index m - 1 in the tables.
  for (int m = 1; m <= 8; ++m) {
    EXPECT_NEAR(math::LegacyCopyLevel(m, 256), legacy[static_cast<size_t>(m - 1)], 0.001f) << m;
    EXPECT_NEAR(math::MergedLevel(m, 9, 9, 256), merged[static_cast<size_t>(m - 1)], 0.001f) << m;
    EXPECT_NEAR(math::DualCopyLevel(m, 256, 1), legacy[static_cast<size_t>(m - 1)], 0.001f) << m;
    EXPECT_NEAR(math::DualCopyLevel(m, 256, 0.5f), legacy[static_cast<size_t>(m - 1)] / 2, 0.001f) << m;
    // The step doubles with each mip, from 1/128 at mip 1 to 128/128 = 1 at mip 8.
    EXPECT_FLOAT_EQ(math::BlurTexel(m, 256), static_cast<float>(1 << (m - 1)) / 128.0f) << m;
  }
  EXPECT_NEAR(math::MergedLevel(1, 2, 9, 256), 1.040f, 0.001f) << "two mips: roughness 7/6, scaled by 1/8";
}

TEST(ReflectionProbeLevels, FaceDirectionsFollowTheCubeOrder) {
  struct Case {
    int face;
    engine::Vector3 centre;
  };
  for (const Case& c : std::vector<Case>{{0, {1, 0, 0}}, {1, {-1, 0, 0}}, {2, {0, 1, 0}}, {3, {0, -1, 0}},
                                         {4, {0, 0, 1}}, {5, {0, 0, -1}}})
    EXPECT_EQ(math::FaceDirection(c.face, 0, 0), c.centre) << c.face;
  const float k = 1 / std::sqrt(3.0f);
  // A corner of the face, normalized: (1, -1, -1) has length √3, so each part is about 0.577.
  EXPECT_EQ(math::FaceDirection(0, 1, 1), (engine::Vector3{k, -k, -k}));
  // The same cube corner reached from the neighbouring face, so the two faces meet there without a
  // seam.
  EXPECT_EQ(math::FaceDirection(5, -1, 1), (engine::Vector3{k, -k, -k}));
}

}  // namespace
