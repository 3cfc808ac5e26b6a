/*
 * Checks the software rasterizer by drawing small scenes and comparing single pixels, depths or
 * whole buffers. Fixture members hold the scene, which tests change in place before a draw renders
 * it into a new image, so one test can draw several variants. Expected colours are plain
 * arithmetic on ambient, light and fog. The larger tests at the end compare whole images across
 * worker counts and against a pinned hash.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::render;

// Stored as 8-bit values this is 26, 51, 153: 0.1 * 255 = 25.5 rounds up to 26. Tests look for
// these numbers where nothing covers the sky.
const Color kSky{0.1f, 0.2f, 0.6f, 1};

// FNV-1a over the colour bytes and the depth's bits.
uint64_t Hash(const PixelBuffer& image) {
  // The start value, the multiplier and the order of the two buffers all feed the hash pinned in
  // the last test, so changing one of them means a new pinned number.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  mix(image.rgba().data(), image.rgba().size());
  // Hashing the raw bits makes even a last-place change in one depth value visible.
  mix(reinterpret_cast<const uint8_t*>(image.depth().data()), image.depth().size_bytes());
  return h;
}

class RasterizerTest : public test::EngineTest {
 protected:
  RasterizerTest() {
    scene.view.position = {0, 0, 0};
    scene.view.backgroundColor = kSky;
    scene.lighting.ambient = {0.5f, 0.5f, 0.5f, 1};
  }

  // A box of the given size and colour at `at`.
  void AddBox(const Vector3& at, const Vector3& size, const Color& color) {
    // Held by pointer so that the mesh keeps its address when the vector grows; the scene entry is
    // built from its vertices and triangles. Clearing scene.meshes leaves these meshes alive until
    // the fixture ends.
    meshes.push_back(std::make_unique<Mesh>(PrimitiveMeshes::Box(size, Vector3::zero(), 1)));
    const Mesh& m = *meshes.back();
    scene.meshes.push_back({m.vertices(), m.triangles(), Matrix4x4::Translate(at), color});
  }

  PixelBuffer Draw(int width = 64, int height = 48) {
    PixelBuffer image(width, height);
    Rasterizer::Draw(scene, image);
    return image;
  }

  RasterScene scene;
  std::vector<std::unique_ptr<Mesh>> meshes;
};

TEST_F(RasterizerTest, DrawsSurfacesOverTheSkyWithTheirDepth) {
  AddBox({0, 0, 10}, {2, 2, 2}, Color::red());
  PixelBuffer image = Draw();
  // Ambient 0.5 on pure red, no light.
  EXPECT_EQ(image.GetPixel(32, 24), (PixelBuffer::Rgba8{128, 0, 0, 255}));
  float d = image.GetDepth(32, 24);
  EXPECT_GT(d, 0.0f);
  EXPECT_LT(d, 1.0f);
  // The box covers the middle only, so the four corners keep the background colour and the far
  // depth of 1.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}}) {
    EXPECT_EQ(image.GetPixel(x, y), (PixelBuffer::Rgba8{26, 51, 153, 255})) << x << "," << y;
    EXPECT_EQ(image.GetDepth(x, y), 1.0f);
  }
}

// Both draw orders must give the same picture, which holds only if the depth comparison decides
// and not the order in the list.
TEST_F(RasterizerTest, TheNearerSurfaceWinsWhicheverIsDrawnFirst) {
  for (bool nearFirst : {true, false}) {
    scene.meshes.clear();
    if (nearFirst) AddBox({0, 0, 5}, {1, 1, 1}, Color::green());
    AddBox({0, 0, 12}, {6, 6, 1}, Color::red());
    if (!nearFirst) AddBox({0, 0, 5}, {1, 1, 1}, Color::green());
    PixelBuffer image = Draw();
    EXPECT_EQ(image.GetPixel(32, 24).g, 128) << nearFirst;
    EXPECT_EQ(image.GetPixel(32, 24).r, 0) << nearFirst;
    // Outside the small box the large one still shows.
    EXPECT_EQ(image.GetPixel(26, 24).r, 128) << nearFirst;
  }
}

TEST_F(RasterizerTest, AFloorReachingBehindTheCameraIsClippedNotLost) {
  // A road from behind the camera to far ahead, below the eye: the lower half of the picture.
  AddBox({0, -1.5f, 400}, {20, 0.2f, 1000}, Color::white());
  scene.view.farClipPlane = 2000;
  PixelBuffer image = Draw();
  for (int x = 0; x < 64; ++x) {
    // Row 0 is the bottom of the picture and shows the road; row 47 is the top and shows sky.
    EXPECT_EQ(image.GetPixel(x, 0).a, 255) << x;
    EXPECT_EQ(image.GetPixel(x, 0).r, 128) << x;
    EXPECT_EQ(image.GetPixel(x, 47).b, 153) << x;
  }
}

TEST_F(RasterizerTest, TwoTrianglesSharingAnEdgeLeaveNoGapOnIt) {
  // One quad across the whole view at an angle, so its diagonal crosses many pixel centres.
  static const std::vector<Vector3> vertices{{-12, -9, 10}, {12, -9, 14}, {12, 9, 14}, {-12, 9, 10}};
  // Both triangles use corners 0 and 2, the shared diagonal. A pixel centre on it must be taken by
  // at least one of them, or the sky's red of 26 shows through.
  static const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
  scene.meshes.push_back({vertices, triangles, Matrix4x4::identity(), Color::white()});
  // The narrow view keeps the quad's outer edges off screen: at z = 10 half the view height is
  // about 3.6, against the quad's 9. Any sky pixel is then a gap inside the quad.
  scene.view.fieldOfView = 40;
  PixelBuffer image = Draw(97, 61);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.GetPixel(x, y).r, 128) << x << "," << y;
}

TEST_F(RasterizerTest, AFaceTurnedToTheLightIsLitAndOneTurnedAwayGetsAmbientOnly) {
  scene.lighting.intensity = 1;
  scene.lighting.color = Color::white();
  scene.lighting.ambient = {0.2f, 0.2f, 0.2f, 1};
  static const std::vector<Vector3> quad{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  static const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
  scene.meshes.push_back({quad, triangles, Matrix4x4::Translate({0, 0, 5}), Color::white()});
  struct Case {
    Vector3 direction;
    uint8_t expected;
  };
  // Facing the camera, the quad's lit side looks along -z.
  for (const Case& c : {Case{{0, 0, 1}, 255}, Case{{0, 0, -1}, 51}, Case{{0, -0.8f, 0.6f}, 204}}) {
    scene.lighting.direction = c.direction;
    EXPECT_EQ(Draw().GetPixel(32, 24).r, c.expected) << c.direction.y;
  }
}

TEST_F(RasterizerTest, ThickerFogHidesMoreOfASurfaceButNotTheSky) {
  AddBox({0, 0, 40}, {30, 30, 1}, Color::white());
  scene.fog.enabled = true;
  scene.fog.color = Color::black();
  scene.fog.mode = FogMode::Exponential;
  // One above the largest 8-bit value, so the first comparison passes whatever the unfogged pixel
  // is.
  int previous = 256;
  for (float density : {0.0f, 0.01f, 0.03f, 0.1f}) {
    scene.fog.density = density;
    PixelBuffer image = Draw();
    const int shown = image.GetPixel(32, 24).r;
    EXPECT_LT(shown, previous) << density;
    previous = shown;
  }
  // The box's front face is at 39.5, so at density 0.1 about e^-3.95 = 0.02 of its 128 is left,
  // roughly 2.
  EXPECT_LE(previous, 10);
  // With the box gone the thickest fog is still on, yet the sky keeps its blue of 153.
  scene.meshes.clear();
  EXPECT_EQ(Draw().GetPixel(32, 24).b, 153);
}

TEST(RasterFogTest, VisibilityFollowsTheFogMode) {
  struct Case {
    FogMode mode;
    float distance, expected;
  };
  RasterFog fog;
  fog.density = 0.1f;
  fog.startDistance = 10;
  fog.endDistance = 30;
  // Linear fog falls from 1 at the start to 0 at the end: at 20 it is (30 - 20) / (30 - 10) = 0.5,
  // and it is clamped outside that range. Exponential gives e^-(0.1 * 10) = e^-1. The squared mode
  // squares the product first, so distance 20 gives e^-4.
  for (const Case& c : {Case{FogMode::Linear, 5, 1}, Case{FogMode::Linear, 20, 0.5f},
                        Case{FogMode::Linear, 40, 0}, Case{FogMode::Exponential, 10, 0.36787944f},
                        Case{FogMode::ExponentialSquared, 10, 0.36787944f},
                        Case{FogMode::ExponentialSquared, 20, 0.018315639f}}) {
    fog.mode = c.mode;
    EXPECT_NEAR(fog.Visibility(c.distance), c.expected, 1e-6f) << static_cast<int>(c.mode) << " " << c.distance;
  }
}

TEST_F(RasterizerTest, AFaceSeenFromBehindIsNotDrawn) {
  static const std::vector<Vector3> vertices{{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}};
  // Seen from the camera, 0, 2, 1 runs clockwise and is the front. The reversed order is skipped,
  // leaving the sky's red of 26.
  static const std::vector<int> front{0, 2, 1}, back{0, 1, 2};
  for (const auto* winding : {&front, &back}) {
    scene.meshes = {{vertices, *winding, Matrix4x4::identity(), Color::white()}};
    EXPECT_EQ(Draw().GetPixel(32, 22).r, winding == &front ? 128 : 26);
  }
}

TEST_F(RasterizerTest, IndicesOutsideTheMeshAreSkipped) {
  static const std::vector<Vector3> vertices{{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}};
  // Index 7 is past the three vertices, -1 is below them, and the last two entries do not fill a
  // triangle. Only 0, 2, 1 can be drawn, and the bad entries around it must not stop it.
  static const std::vector<int> triangles{0, 2, 7, -1, 0, 2, 0, 2, 1, 0, 2};
  scene.meshes.push_back({vertices, triangles, Matrix4x4::identity(), Color::white()});
  PixelBuffer image = Draw();
  EXPECT_EQ(image.GetPixel(32, 22).r, 128);
}

// Many small boxes over several tiles, in a seeded layout.
class RasterizerWorkersTest : public RasterizerTest {
 protected:
  void Crowd() {
    // The boxes below all draw on this one random sequence, so adding or removing a call shifts
    // the later values and changes the pinned hash.
    Random::InitState(7);
    for (int i = 0; i < 150; ++i)
      AddBox({Random::Range(-30.0f, 30.0f), Random::Range(-10.0f, 10.0f), Random::Range(8.0f, 80.0f)},
             {Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f)},
             Color(Random::value(), Random::value(), Random::value(), 1));
    scene.lighting.intensity = 0.8f;
    scene.lighting.direction = Vector3(0.3f, -1, 0.4f).normalized();
    scene.fog.enabled = true;
    scene.fog.density = 0.02f;
  }
};

TEST_F(RasterizerWorkersTest, PixelsAreTheSameOnOneWorkerAndOnEight) {
  Crowd();
  jobs::JobsUtility::SetJobWorkerCount(1);
  PixelBuffer one = Draw(500, 300);
  jobs::JobsUtility::SetJobWorkerCount(8);
  PixelBuffer eight = Draw(500, 300);
  // The sizes must match before memcmp, which reads the first image's byte count from both
  // buffers.
  ASSERT_EQ(one.rgba().size(), eight.rgba().size());
  EXPECT_EQ(std::memcmp(one.rgba().data(), eight.rgba().data(), one.rgba().size()), 0);
  EXPECT_EQ(std::memcmp(one.depth().data(), eight.depth().data(), one.depth().size_bytes()), 0);
}

// Pins the output of a fixed scene: a change here is a change to every picture the game takes.
TEST_F(RasterizerWorkersTest, AFixedSceneDrawsTheSamePixels) {
  Crowd();
  AddBox({0, -3, 60}, {40, 0.2f, 200}, Color::gray());
  EXPECT_EQ(Hash(Draw(320, 200)), 185478776207122589ull);
}

}  // namespace
