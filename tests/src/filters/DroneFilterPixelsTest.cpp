/*
 * Draws one small scene with and without looks and judges the finished pixels instead of recorded
 * draw calls. The fixture builds the scene and a FilterRig afresh for each test; the test then
 * puts looks on the rig's volume, renders through the rig's camera and compares the result with a
 * palette, a colour limit or the unfiltered picture. Expectations are properties of the picture,
 * so no reference images are stored. The looks on the volume persist between renders, so a test
 * that moves on to another look clears the volume's components first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "FilterRig.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/DroneFilterPrograms.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::render;
using test::FilterRig;
using Rgb = std::tuple<int, int, int>;

// A small road scene: a red box near the camera, a green one far off, a bright lamp, blue sky.
class DroneFilterPixelsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up and the program registration run before the rig, whose constructor already
    // adds the feature and creates scene objects.
    EngineTest::SetUp();
    DroneFilterPrograms::Register();
    // At 96 by 54 there are 5184 pixels, few enough for the tests to visit every one.
    rig = std::make_unique<FilterRig>(96, 54);
    // The three channels differ, so the grey check in the depth slice test cannot pass on an
    // untouched sky.
    rig->camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    // Along z the boxes span 3 to 5, 27 to 33 and 11.5 to 12.5, in the order they are made. The
    // slice test's cut at 8 falls in the gap behind the first, so moving or resizing a box can
    // change what that test sees.
    Box({-1.5f, 0, 4}, {0.9f, 0.2f, 0.1f, 1});
    Box({2, 0, 30}, {0.1f, 0.8f, 0.3f, 1}, 6);
    Box({0, 1.5f, 12}, {1, 1, 1, 1}, 1);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 1;
    sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
  }

  void Box(const Vector3& at, const Color& color, float size = 2) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->sharedMesh =
        std::make_shared<Mesh>(PrimitiveMeshes::Box({size, size, size}, Vector3::zero(), 1));
    // The colour lives on the material, so each box needs its own; a shared one would paint all
    // boxes in the last colour set.
    auto material = std::make_shared<Material>("Box");
    material->SetColor(Material::PropertyToID("_BaseColor"), color);
    go->AddComponent<Renderer>()->sharedMaterials = {material};
  }

  // Collects distinct colours with alpha left out, so the set's size is the number of colours on
  // show.
  static std::set<Rgb> Colours(const PixelBuffer& image) {
    std::set<Rgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const auto p = image.GetPixel(x, y);
        colours.insert({p.r, p.g, p.b});
      }
    return colours;
  }

  // Sizes are compared first because this form of std::equal reads as many bytes from b as a
  // holds. Depth takes no part in the comparison.
  static bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.rgba().begin(), a.rgba().end(), b.rgba().begin());
  }

  // Takes the feature off the renderer for one render and puts it back, so looks already on the
  // volume do not show. The rig's shared pointer keeps the feature alive meanwhile. Without the
  // second call, later renders in the test would show no looks at all.
  PixelBuffer Unfiltered() {
    FrameRenderer::RemoveFeature(rig->feature.get());
    PixelBuffer image = PixelRenderer::Render(*rig->camera).image;
    FrameRenderer::AddFeature(rig->feature);
    return image;
  }

  std::unique_ptr<FilterRig> rig;
};

TEST_F(DroneFilterPixelsTest, OffLeavesTheFrameAsTheSceneDrewIt) {
  const PixelBuffer plain = Unfiltered();
  // A blank picture would make the comparisons below pass without proving anything, so the test
  // stops here if the scene did not draw.
  ASSERT_GT(Colours(plain).size(), 3u) << "the scene shows sky, boxes and shading";
  // The feature is attached again here but the volume holds no look; the second half repeats the
  // check with looks present at blend 0.
  FramePixels off = PixelRenderer::Render(*rig->camera);
  EXPECT_TRUE(off.programsRun.empty());
  EXPECT_TRUE(SamePixels(off.image, plain));
  rig->Add<PosterFilter>(0);
  rig->Add<GrainFilter>(0);
  off = PixelRenderer::Render(*rig->camera);
  EXPECT_TRUE(off.programsRun.empty()) << "looks at blend 0 are not drawn";
  EXPECT_TRUE(SamePixels(off.image, plain));
}

TEST_F(DroneFilterPixelsTest, PaletteDitherShowsOnlyItsPalettesFourColours) {
  // Rows follow the numeric values of DitherPalette, because the loop casts its index to that
  // type. Reordering either one alone breaks the match.
  const std::vector<std::set<Rgb>> palettes = {
      {{15, 56, 15}, {48, 98, 48}, {139, 172, 15}, {155, 188, 15}},
      {{29, 43, 83}, {126, 37, 83}, {255, 0, 77}, {255, 241, 232}},
      {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}},
      {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}},
  };
  auto* dither = rig->Add<PaletteDitherFilter>();
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    dither->palette.Override(static_cast<DitherPalette>(p));
    const FramePixels frame = PixelRenderer::Render(*rig->camera);
    const std::set<Rgb> shown = Colours(frame.image);
    // Checks for a subset, not equality: the scene need not contain all four colours of a palette.
    for (const Rgb& c : shown) EXPECT_TRUE(palettes[static_cast<size_t>(p)].count(c)) << std::get<0>(c) << " "
                                                                                        << std::get<1>(c) << " "
                                                                                        << std::get<2>(c);
    EXPECT_GE(shown.size(), 2u) << "the scene is not one flat colour";
  }
}

TEST_F(DroneFilterPixelsTest, PosterShowsNoMoreColoursThanItsBandsAllow) {
  const size_t unfiltered = Colours(Unfiltered()).size();
  auto* poster = rig->Add<PosterFilter>();
  // The limit is steps cubed, the number of colours three channels with that many levels can form:
  // 8, 27 and 125. At 125 the cap may lie above what the scene shows anyway, so the count must
  // also fall below the unfiltered one.
  for (int steps : {2, 3, 5}) {
    poster->steps.Override(steps);
    const FramePixels frame = PixelRenderer::Render(*rig->camera);
    const size_t shown = Colours(frame.image).size();
    EXPECT_LE(shown, static_cast<size_t>(steps * steps * steps)) << steps;
    EXPECT_LT(shown, unfiltered);
    EXPECT_GE(shown, 2u);
  }
}

TEST_F(DroneFilterPixelsTest, DepthSliceCutsTheWorldAtItsDistance) {
  // Supplies both the reference colours and the depths used in the loop below.
  const PixelBuffer plain = Unfiltered();
  auto* slice = rig->Add<DepthSliceFilter>(1, [](DepthSliceFilter& s) {
    s.distance.Override(8);
    // With no feather each pixel is either kept or fully replaced. A soft edge would give mixtures
    // that match neither branch of the loop.
    s.feather.Override(0);
    s.outsideColor.Override({1, 0, 1, 1});
  });
  FramePixels frame = PixelRenderer::Render(*rig->camera);
  // The near box's centre keeps its colour; sky and the far box turn to the silhouette colour.
  const int w = frame.image.width(), h = frame.image.height();
  bool nearKept = false;
  int silhouette = 0, others = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = frame.image.GetPixel(x, y);
      const float depth = plain.GetDepth(x, y);
      if (p == PixelBuffer::Rgba8{255, 0, 255, 255}) {
        ++silhouette;
      } else {
        ++others;
        EXPECT_EQ(p, plain.GetPixel(x, y)) << "only what lies beyond the cut changes";
        // A depth below 1 marks a pixel covered by geometry, so a kept patch of sky cannot set
        // this flag.
        if (depth < 1) nearKept = true;
      }
    }
  EXPECT_TRUE(nearKept);
  EXPECT_GT(silhouette, w * h / 2);
  EXPECT_GT(others, 0);

  slice->outside.Override(DepthSliceOutside::Desaturate);
  frame = PixelRenderer::Render(*rig->camera);
  // The corner pixel stands for the sky, away from the boxes near the middle.
  const auto sky = frame.image.GetPixel(w - 1, h - 1);
  EXPECT_EQ(sky.r, sky.g);
  EXPECT_EQ(sky.g, sky.b) << "beyond the cut the picture is grey";
}

TEST_F(DroneFilterPixelsTest, GrainAndHalationChangeThePictureThroughTheirOwnPasses) {
  const PixelBuffer plain = Unfiltered();
  rig->Add<GrainFilter>(1, [](GrainFilter& g) { g.response.Override(0); });
  FramePixels frame = PixelRenderer::Render(*rig->camera);
  EXPECT_FALSE(SamePixels(frame.image, plain));
  EXPECT_GT(Colours(frame.image).size(), Colours(plain).size()) << "grain breaks up the flat faces";

  // Grain at blend 1 would still run and add its own entries to programsRun, which is compared as
  // a whole below.
  rig->volume->profile->components.clear();
  // The lamp is an ordinary white box, so the threshold is lowered from its default of 1.2 to let
  // its light through.
  rig->Add<HalationFilter>(1, [](HalationFilter& hl) { hl.threshold.Override(0.5f); });
  frame = PixelRenderer::Render(*rig->camera);
  // Vector equality also fails on an extra pass or a changed order.
  EXPECT_EQ(frame.programsRun,
            (std::vector<std::string>{"Halation Prefilter: Hidden/DroneFilters/Halation",
                                      "Halation Blur X: Hidden/DroneFilters/Halation",
                                      "Halation Blur Y: Hidden/DroneFilters/Halation",
                                      "Halation Composite: Hidden/DroneFilters/Halation"}));
  // Red is counted because the default tint is strongest there. The glow may only add light, hence
  // no pixel may lose red.
  int brighter = 0, darker = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      const auto a = plain.GetPixel(x, y), b = frame.image.GetPixel(x, y);
      if (b.r > a.r) ++brighter;
      if (b.r < a.r) ++darker;
    }
  EXPECT_GT(brighter, 0) << "the lamp bleeds red-orange around itself";
  EXPECT_EQ(darker, 0);
}

// Along a fixed direction, red comes from one side and blue from the other by the same whole
// number of pixels; green stays where it was.
TEST_F(DroneFilterPixelsTest, ChannelSplitLooksPullRedAndBlueApartAlongTheirDirection) {
  struct Case {
    const char* name;
    std::function<void(FilterRig&)> add;
  };
  const Case cases[] = {
      {"luma split", [](FilterRig& r) {
         r.Add<LumaSplitFilter>(1, [](LumaSplitFilter& l) {
           // Both looks use the top of their amount range, 16 and 24, yet in a picture this small
           // the shift is expected to stay within kMaxShift pixels.
           l.amount.Override(16);
           l.threshold.Override(0);
         });
       }},
      {"depth dispersion", [](FilterRig& r) {
         r.Add<DepthDispersionFilter>(1, [](DepthDispersionFilter& d) {
           d.amount.Override(24);
           // Radial is on by default for this look and would vary the direction across the
           // picture; the luma split starts with it off.
           d.radial.Override(false);
           d.distance.Override(4);
           d.clearWidth.Override(0);
           d.falloff.Override(1);
         });
       }},
  };
  const PixelBuffer plain = Unfiltered();
  constexpr int kMaxShift = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->volume->profile->components.clear();
    c.add(*rig);
    const PixelBuffer split = PixelRenderer::Render(*rig->camera).image;
    int moved = 0, unexplained = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = kMaxShift; x < plain.width() - kMaxShift; ++x) {
        const auto p = split.GetPixel(x, y);
        // Stops at the first mismatch, which spares the log a message for every pixel.
        ASSERT_EQ(p.g, plain.GetPixel(x, y).g) << x << "," << y;
        bool explained = false;
        // One n must explain both channels. At x = 10 and n = 2, red has to come from column 12
        // and blue from column 8; red from 11 with blue from 8 stays unexplained. n = 0 covers
        // pixels that did not move.
        for (int n = 0; n <= kMaxShift && !explained; ++n)
          explained = p.r == plain.GetPixel(x + n, y).r && p.b == plain.GetPixel(x - n, y).b;
        if (!explained) ++unexplained;
        if (p != plain.GetPixel(x, y)) ++moved;
      }
    EXPECT_EQ(unexplained, 0);
    // An unchanged picture is fully explained by n = 0, so something must also have moved.
    EXPECT_GT(moved, 0) << "the look split something";
  }
}

}  // namespace
