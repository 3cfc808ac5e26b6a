/*
 * Renders frames through a test rig and checks what the drone filter feature queues, in which
 * order its looks draw, and which values, textures and keywords reach their draws. Looks are
 * volume components whose blend decides whether they are active. The feature sorts them into an
 * HDR and an LDR chain, and each look in a chain reads the output of the one before it. A separate
 * pair of passes serves a preview camera: a tap copies the source camera's image and a replay
 * draws it again. The preview link, the renderer's feature list and the colour space are static
 * state, so some tests clean up between cases.
 */
#include "filters/DroneFilterFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ColorSpace.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/DroneFilterPreviewLink.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"
#include "support/EngineTest.h"
#include "FilterRig.h"

namespace {

using namespace engine::render;
using test::DrawOf;
using test::FilterRig;
using test::FloatOf;
using test::VectorOf;
using engine::Vector4;

class DroneFilterFeatureTest : public test::EngineTest {};

// Names the passes the feature queued for the frame. One of these can stand for many render
// passes, so this list differs from the one PassNames returns.
std::vector<std::string> Enqueued(const FrameRecord& frame) {
  std::vector<std::string> names;
  for (const auto& e : frame.enqueued) names.push_back(e.name);
  return names;
}

// Names the render passes recorded in the graph, in drawing order. A single queued chain adds one
// per simple look and four for a blurred look such as Halation.
std::vector<std::string> PassNames(const FrameRecord& frame) {
  std::vector<std::string> names;
  for (const auto& p : frame.passes) names.push_back(p.name);
  return names;
}

// Scene view cameras get the chains as well as game cameras. Overlay, reflection and preview kinds
// do not, nor does a camera with post-processing off.
TEST_F(DroneFilterFeatureTest, OnlyGameBaseCamerasWithPostProcessingGetTheChains) {
  struct Case {
    const char* what;
    CameraType type;
    CameraRenderType renderType;
    bool postProcessing;
    bool queued;
  };
  const Case cases[] = {
      {"game camera", CameraType::Game, CameraRenderType::Base, true, true},
      {"scene view", CameraType::SceneView, CameraRenderType::Base, true, true},
      {"overlay", CameraType::Game, CameraRenderType::Overlay, true, false},
      {"reflection", CameraType::Reflection, CameraRenderType::Base, true, false},
      {"preview kind", CameraType::Preview, CameraRenderType::Base, true, false},
      {"post-processing off", CameraType::Game, CameraRenderType::Base, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilterRig rig;
    // One HDR and one LDR look, so that a camera which qualifies has a reason to queue both
    // chains.
    rig.Add<GlowBoostFilter>();
    rig.Add<PosterFilter>();
    rig.camera->cameraType = c.type;
    auto* data = rig.camera->GetComponent<PipelineCameraData>();
    data->renderType = c.renderType;
    data->renderPostProcessing = c.postProcessing;
    const auto names = Enqueued(FrameRenderer::Render(*rig.camera));
    const std::vector<std::string> expected =
        c.queued ? std::vector<std::string>{"Drone Filters (HDR)", "Drone Filters (LDR)"} : std::vector<std::string>{};
    EXPECT_EQ(names, expected);
    // The feature is registered with a static renderer, so it is taken off before the next case
    // builds a rig of its own.
    FrameRenderer::RemoveFeature(rig.feature.get());
  }
}

TEST_F(DroneFilterFeatureTest, EachChainIsQueuedOnlyWhenOneOfItsLooksIsActive) {
  FilterRig rig;
  // Both looks start at blend 0. They are present in the volume but inactive, which must not be
  // enough to queue a chain.
  auto* glow = rig.Add<GlowBoostFilter>(0);
  auto* poster = rig.Add<PosterFilter>(0);
  EXPECT_TRUE(Enqueued(FrameRenderer::Render(*rig.camera)).empty());
  glow->blend.value = 0.5f;
  EXPECT_EQ(Enqueued(FrameRenderer::Render(*rig.camera)), std::vector<std::string>{"Drone Filters (HDR)"});
  glow->blend.value = 0;
  poster->blend.value = 0.5f;
  EXPECT_EQ(Enqueued(FrameRenderer::Render(*rig.camera)), std::vector<std::string>{"Drone Filters (LDR)"});
  // Poster still has a blend of 0.5 here, so it is the volume's weight alone that empties the
  // queue.
  rig.volume->weight = 0;
  EXPECT_TRUE(Enqueued(FrameRenderer::Render(*rig.camera)).empty()) << "a volume at weight 0 blends nothing in";
}

// No looks are added to this rig, so neither chain is queued and the preview passes stand alone in
// the lists. The link's static fields tell the feature which camera is the source, which is the
// preview, and where the tap stores its colour and depth.
TEST_F(DroneFilterFeatureTest, PreviewPassesAreQueuedWhateverTheLooks) {
  FilterRig rig;
  auto* previewObject = engine::GameObject::Create("Preview");
  auto* preview = previewObject->AddComponent<Camera>();
  DroneFilterPreviewLink::SourceCamera = rig.camera;
  DroneFilterPreviewLink::PreviewCamera = preview;
  DroneFilterPreviewLink::TapColor = std::make_shared<RenderTexture>(512, 288, GraphicsFormat::B10G11R11_UFloatPack32,
                                                                     GraphicsFormat::None);
  DroneFilterPreviewLink::TapDepth = std::make_shared<RenderTexture>(512, 288, GraphicsFormat::None,
                                                                     GraphicsFormat::None);
  DroneFilterPreviewLink::TapColor->Create();
  DroneFilterPreviewLink::TapDepth->Create();
  DroneFilterPreviewLink::TapRequested = true;

  const FrameRecord source = FrameRenderer::Render(*rig.camera);
  EXPECT_EQ(Enqueued(source), std::vector<std::string>{"Drone Filters Preview Tap"});
  // One step ahead of post-processing, so the tap takes the picture before post-processing changes
  // it.
  EXPECT_EQ(source.enqueued.front().event, RenderPassEvent::BeforeRenderingPostProcessing - 1);
  EXPECT_EQ(PassNames(source),
            (std::vector<std::string>{"Drone Filters Preview Tap Colour", "Drone Filters Preview Tap Depth"}));
  // The tap stamps the frame in which it ran, which tells a reader of the link how fresh the
  // copied textures are.
  EXPECT_EQ(DroneFilterPreviewLink::LastTapFrame, engine::Time::frameCount());
  // The same feature handles the preview camera differently: it gets a replay instead of a tap,
  // queued after the opaque objects and drawn with the replay pass of the preview shader.
  const FrameRecord replay = FrameRenderer::Render(*preview);
  EXPECT_EQ(Enqueued(replay), std::vector<std::string>{"Drone Filters Preview Replay"});
  EXPECT_EQ(replay.enqueued.front().event, RenderPassEvent::AfterRenderingOpaques);
  ASSERT_EQ(replay.passes.size(), 1u);
  EXPECT_EQ(replay.passes[0].draws.at(0).shaderPass, DroneFilterPreviewPass::ReplayPass);

  // Cameras and textures stay assigned, so this shows that the request flag alone stops the tap.
  DroneFilterPreviewLink::TapRequested = false;
  EXPECT_TRUE(Enqueued(FrameRenderer::Render(*rig.camera)).empty()) << "no tap unless one is asked for";
}

TEST_F(DroneFilterFeatureTest, DisallowedSlotsDropOutAndTheRestKeepTheirOrder) {
  // A slot can drop out in two ways, by not being allowed or by having no shader; one of each is
  // tried. Both belong to the LDR chain, which shrinks from ten looks to eight, while the three
  // HDR looks are untouched.
  FilterRig rig([](DroneFilterFeature& f) {
    f._depthSlice.allow = false;
    f._poster.shader = nullptr;
  });
  std::vector<std::string> ldr;
  for (const auto* e : rig.feature->ldrEffects()) ldr.push_back(e->name);
  EXPECT_EQ(ldr, (std::vector<std::string>{"Clarity", "Depth Grade", "Luma Split", "Palette Dither",
                                           "Depth Halftone", "Cel", "Ink Outline", "Grain"}));
  std::vector<std::string> hdr;
  for (const auto* e : rig.feature->hdrEffects()) hdr.push_back(e->name);
  EXPECT_EQ(hdr, (std::vector<std::string>{"Glow Boost", "Halation", "Depth Dispersion"}));

  // Four looks are active in the volume, but the two whose slots dropped out draw nothing. Luma
  // Split then follows Depth Grade directly, and its output becomes the camera colour.
  rig.Add<DepthGradeFilter>();
  rig.Add<DepthSliceFilter>();
  rig.Add<PosterFilter>();
  rig.Add<LumaSplitFilter>();
  const FrameRecord frame = FrameRenderer::Render(*rig.camera);
  EXPECT_EQ(PassNames(frame), (std::vector<std::string>{"Depth Grade", "Luma Split"}));
  EXPECT_EQ(frame.cameraColor, "Luma Split");
  const DrawCall* grade = DrawOf(frame, "Depth Grade");
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->profilingScope, "Drone Filter Depth Grade");
  EXPECT_EQ(grade->shader, "Hidden/DroneFilters/DepthGrade");
  // A look is drawn as one triangle, without a mesh of its own or instancing.
  EXPECT_EQ(grade->vertexCount, 3);
  EXPECT_EQ(grade->instanceCount, 1);
}

TEST_F(DroneFilterFeatureTest, ThreeHdrLooksChainTheirOutputsIntoTheCameraColour) {
  FilterRig rig;
  // Added in a different order from the one in which they draw, since the order comes from the
  // feature's slots and not from the volume.
  rig.Add<DepthDispersionFilter>();
  rig.Add<GlowBoostFilter>();
  rig.Add<HalationFilter>();
  const FrameRecord frame = FrameRenderer::Render(*rig.camera);
  EXPECT_EQ(PassNames(frame),
            (std::vector<std::string>{"Glow Boost", "Halation Prefilter", "Halation Blur X", "Halation Blur Y",
                                      "Halation Composite", "Depth Dispersion"}));
  ASSERT_EQ(frame.passes.size(), 6u);
  EXPECT_EQ(frame.passes[0].colorAttachments.at(0), "Glow Boost");
  // Halation starts from Glow Boost's output, not from the camera's original colour. Its composite
  // reads that same image again below, so the blur can be laid over a sharp picture.
  EXPECT_EQ(frame.passes[1].reads.at(0), "Glow Boost");
  EXPECT_EQ(frame.passes[4].reads.front(), "Glow Boost") << "the composite reads the unblurred input";
  EXPECT_EQ(frame.passes[4].colorAttachments.at(0), "Halation");
  EXPECT_EQ(frame.passes[5].reads.front(), "Halation");
  EXPECT_EQ(frame.cameraColor, "Depth Dispersion");
  const std::vector<int> passes = {frame.passes[1].draws[0].shaderPass, frame.passes[2].draws[0].shaderPass,
                                   frame.passes[3].draws[0].shaderPass, frame.passes[4].draws[0].shaderPass};
  // The shader passes are 0 for the prefilter, 1 for both blur directions and 2 for the composite.
  // The two blurs share one shader pass and differ in their direction vector.
  EXPECT_EQ(passes, (std::vector<int>{0, 1, 1, 2}));
  const int blurTexture = Material::PropertyToID("_DF_BlurTexture");
  // The blurred image reaches the composite through a property of its own, since its main input is
  // the sharp image. The second blur must not have this property set.
  ASSERT_NE(frame.passes[4].draws[0].properties.GetTexture(blurTexture), nullptr);
  EXPECT_EQ(frame.passes[4].draws[0].properties.GetTexture(blurTexture)->name, "Halation Blur A");
  EXPECT_EQ(frame.passes[3].draws[0].properties.GetTexture(blurTexture), nullptr);
}

TEST_F(DroneFilterFeatureTest, DepthIsBoundOnlyWhenAnActiveLookNeedsIt) {
  const int depth = Material::PropertyToID("_CameraDepthTexture");
  FilterRig rig;
  rig.Add<PosterFilter>();
  FrameRecord frame = FrameRenderer::Render(*rig.camera);
  // Asserted because the next line, and the one after the second render, index the first entry.
  ASSERT_EQ(frame.enqueued.size(), 1u);
  EXPECT_EQ(frame.enqueued[0].input, PassInput::None);
  EXPECT_EQ(DrawOf(frame, "Poster")->properties.GetTexture(depth), nullptr);

  // Poster does not need depth itself, but it shares the LDR chain with Depth Slice. One look that
  // needs depth makes the whole chain request it, and Poster's draw then carries the texture too.
  rig.Add<DepthSliceFilter>();
  frame = FrameRenderer::Render(*rig.camera);
  EXPECT_EQ(frame.enqueued[0].input, PassInput::Depth);
  ASSERT_NE(DrawOf(frame, "Poster")->properties.GetTexture(depth), nullptr)
      << "the chain has a depth input, which every draw binds";
  const Vector4* texel = VectorOf(*DrawOf(frame, "Depth Slice"), "_DF_DepthTexelSize");
  ASSERT_NE(texel, nullptr);
  // In these texel size vectors z and w hold the width and height in pixels, while x and y hold
  // their reciprocals.
  EXPECT_FLOAT_EQ(texel->z, 1920);
  EXPECT_FLOAT_EQ(texel->w, 1080);
}

TEST_F(DroneFilterFeatureTest, PixelSizedSettingsScaleWithTheImage) {
  struct Case {
    int width, height;
    bool previewCamera;
    float pixelScale;
  };
  // The scale is the image height over 1080, so 4320 lines give 4 and 144 lines give about 0.133.
  // The preview camera is the exception: it keeps a scale of 1 at the same 256 x 144.
  const Case cases[] = {{1920, 1080, false, 1.0f},
                        {7680, 4320, false, 4.0f},
                        {256, 144, false, 144.0f / 1080.0f},
                        {256, 144, true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    FilterRig rig(c.width, c.height);
    rig.Add<PosterFilter>();
    DroneFilterPreviewLink::PreviewCamera = c.previewCamera ? rig.camera : nullptr;
    const FrameRecord frame = FrameRenderer::Render(*rig.camera);
    const DrawCall* poster = DrawOf(frame, "Poster");
    ASSERT_NE(poster, nullptr);
    EXPECT_FLOAT_EQ(*FloatOf(*poster, "_DF_PixelScale"), c.pixelScale);
    const Vector4* texel = VectorOf(*poster, "_DF_TexelSize");
    EXPECT_FLOAT_EQ(texel->x, 1.0f / static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(texel->w, static_cast<float>(c.height));
    const Vector4* proj = VectorOf(*poster, "_DF_ProjScale");
    const engine::Matrix4x4 p = rig.camera->projectionMatrix();
    // The reciprocal of the projection's vertical scale, which for a perspective camera is the
    // tangent of half the vertical field of view.
    EXPECT_FLOAT_EQ(proj->y, 1 / p(1, 1));
    FrameRenderer::RemoveFeature(rig.feature.get());
    // The link is static, so a preview camera left in it would point to this case's camera during
    // the next one.
    DroneFilterPreviewLink::Clear();
  }
}

TEST_F(DroneFilterFeatureTest, TheBlurStepScalesWithTheRadiusAndNeverFallsBelowHalfATexel) {
  struct Case {
    float pixelScale, radius, step;
  };
  // The step is radius x scale / 16 with a floor of 0.5. Radius 48 at scale 1 gives 3, and 128 at
  // scale 4 gives 32; radius 4 at scale 1 would give 0.25 and is raised to 0.5.
  const Case cases[] = {{1.0f, 48, 3.0f}, {144.0f / 1080.0f, 4, 0.5f}, {1.0f, 4, 0.5f}, {4.0f, 128, 32.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DroneFilterPass::BlurStep(c.pixelScale, c.radius), c.step);

  FilterRig rig;
  rig.Add<HalationFilter>(1, [](HalationFilter& h) { h.radius.Override(48); });
  const FrameRecord frame = FrameRenderer::Render(*rig.camera);
  const Vector4* x = VectorOf(*DrawOf(frame, "Halation Blur X"), "_DF_BlurDir");
  const Vector4* y = VectorOf(*DrawOf(frame, "Halation Blur Y"), "_DF_BlurDir");
  // The blur textures are a quarter of the image on each side, 480 x 270 for 1920 x 1080. The step
  // of 3 texels is divided by the size along its own axis, so the two directions get different
  // numbers for the same distance.
  EXPECT_FLOAT_EQ(x->x, 3.0f / 480);
  EXPECT_FLOAT_EQ(x->y, 0);
  EXPECT_FLOAT_EQ(y->y, 3.0f / 270);
  const Vector4* texel = VectorOf(*DrawOf(frame, "Halation Prefilter"), "_DF_BlurTexel");
  EXPECT_FLOAT_EQ(texel->z, 480);
  EXPECT_FLOAT_EQ(texel->w, 270);
  // The composite does not blur, so its direction must be zero and not the value left by the
  // vertical blur.
  const Vector4* none = VectorOf(*DrawOf(frame, "Halation Composite"), "_DF_BlurDir");
  EXPECT_FLOAT_EQ(none->x, 0);
}

// Builds a chain pass by hand, without the feature, so that the graph can have a size of 3 x 2. A
// quarter of that rounds down to zero on both sides, and a texture needs at least one pixel, so
// the blur textures must come out as 1 x 1.
TEST_F(DroneFilterFeatureTest, ATinyTargetGetsOnePixelBlurTextures) {
  auto* volume = engine::GameObject::Create("Volume")->AddComponent<Volume>();
  auto* clarity = volume->profile->Add<ClarityFilter>();
  clarity->blend.Override(1);
  clarity->amount.Override(0.5f);
  DroneFilterEffect effect;
  effect.name = "Clarity";
  effect.componentType = std::type_index(typeid(ClarityFilter));
  effect.material = std::make_shared<Material>("Clarity");
  effect.blurRadius = [](const VolumeComponent&) { return 12.0f; };
  // The pass takes a pointer to the effect, which therefore has to outlive it; here both are
  // locals and the effect is declared first.
  DroneFilterPass pass("Drone Filters (LDR)", RenderPassEvent::AfterRenderingPostProcessing, {&effect});
  FilterVolumeStack stack;
  // Prepare comes before recording: it reads the volume stack and reports whether the chain has an
  // active look to draw.
  ASSERT_TRUE(pass.Prepare(stack));

  RenderGraph graph(3, 2);
  FrameResources frame;
  TextureDesc color;
  color.width = 3, color.height = 2, color.name = "Camera";
  frame.cameraColor = graph.ImportTexture(color);
  pass.RecordRenderGraph(graph, frame);
  std::vector<std::string> sizes;
  for (const TextureDesc& t : graph.textures())
    sizes.push_back(t.name + " " + std::to_string(t.width) + "x" + std::to_string(t.height));
  // The look's output keeps the full size and just the two blur textures shrink. The imported
  // camera colour is listed first.
  EXPECT_EQ(sizes, (std::vector<std::string>{"Camera 3x2", "Clarity 3x2", "Clarity Blur A 1x1", "Clarity Blur B 1x1"}));
}

TEST_F(DroneFilterFeatureTest, WritersSendTheLooksValues) {
  FilterRig rig;
  auto* grade = rig.Add<DepthGradeFilter>(1, [](DepthGradeFilter& g) {
    g.range.Override(1.1f);
    g.nearTint.Override({0.5f, 1, 0, 0.5f});
  });
  rig.Add<LumaSplitFilter>(1, [](LumaSplitFilter& l) { l.angle.Override(90); });
  auto* dither = rig.Add<PaletteDitherFilter>();
  FrameRecord frame = FrameRenderer::Render(*rig.camera);
  const DrawCall* draw = DrawOf(frame, "Depth Grade");
  // The expected values fit 1 / (2 x log2(range)): a range of 1.1 gives about 3.636, and the range
  // of 2 set further down gives exactly 0.5.
  EXPECT_NEAR(*FloatOf(*draw, "_InvRangeSpan"), 3.6360f, 0.001f);
  const Vector4* tint = VectorOf(*draw, "_NearTint");
  EXPECT_NEAR(tint->x, 0.21404f, 0.0001f) << "0.5 through the sRGB curve";
  EXPECT_FLOAT_EQ(tint->y, 1);
  EXPECT_FLOAT_EQ(tint->w, 0.5f) << "alpha passes unchanged";
  EXPECT_FLOAT_EQ(*FloatOf(*draw, "_Distance"), 8);
  const Vector4* direction = VectorOf(*DrawOf(frame, "Luma Split"), "_Direction");
  // The angle is in degrees and is sent as its cosine and sine, so 90 becomes (0, 1). The cosine
  // is not exactly zero in floating point, hence the tolerance.
  EXPECT_NEAR(direction->x, 0, 1e-6f);
  EXPECT_NEAR(direction->y, 1, 1e-6f);

  grade->range.Override(2);
  SetActiveColorSpace(ColorSpace::Gamma);
  frame = FrameRenderer::Render(*rig.camera);
  // The draw is looked up again because the old pointer led into the frame record that was just
  // replaced.
  draw = DrawOf(frame, "Depth Grade");
  EXPECT_FLOAT_EQ(*FloatOf(*draw, "_InvRangeSpan"), 0.5f);
  EXPECT_FLOAT_EQ(VectorOf(*draw, "_NearTint")->x, 0.5f) << "gamma space sends the colour as it is";

  struct PaletteCase {
    int stored;
    const char* keyword;
  };
  // Stored values outside the enum are clamped to its ends: 9 selects the last palette and -4 the
  // first.
  const PaletteCase palettes[] = {{0, "_PALETTE_GAMEBOY"}, {1, "_PALETTE_PICO8"}, {2, "_PALETTE_CGA"},
                                  {3, "_PALETTE_GREY4"},   {9, "_PALETTE_GREY4"}, {-4, "_PALETTE_GAMEBOY"}};
  for (const PaletteCase& c : palettes) {
    dither->palette.Override(static_cast<DitherPalette>(c.stored));
    frame = FrameRenderer::Render(*rig.camera);
    std::vector<std::string> on;
    // Collects all palette keywords instead of looking for the expected one. The cases share one
    // look, so a keyword left on from the previous case would show up as a second entry.
    for (const std::string& k : DrawOf(frame, "Palette Dither")->keywords)
      if (k.rfind("_PALETTE_", 0) == 0) on.push_back(k);
    EXPECT_EQ(on, std::vector<std::string>{c.keyword}) << c.stored;
  }
}

TEST_F(DroneFilterFeatureTest, KeywordsFollowTheirSwitches) {
  FilterRig rig;
  auto* slice = rig.Add<DepthSliceFilter>();
  auto* dispersion = rig.Add<DepthDispersionFilter>();
  auto has = [](const DrawCall* d, const char* k) {
    return std::find(d->keywords.begin(), d->keywords.end(), k) != d->keywords.end();
  };
  // The two keywords start in opposite states and are then both flipped, so the test covers
  // switching one on and the other off between frames.
  FrameRecord frame = FrameRenderer::Render(*rig.camera);
  EXPECT_FALSE(has(DrawOf(frame, "Depth Slice"), "_DESATURATE"));
  EXPECT_TRUE(has(DrawOf(frame, "Depth Dispersion"), "_RADIAL")) << "radial by default";
  slice->outside.Override(DepthSliceOutside::Desaturate);
  dispersion->radial.Override(false);
  frame = FrameRenderer::Render(*rig.camera);
  EXPECT_TRUE(has(DrawOf(frame, "Depth Slice"), "_DESATURATE"));
  EXPECT_FALSE(has(DrawOf(frame, "Depth Dispersion"), "_RADIAL"));
}

// With a rate above zero, the offset depends on the number of whole ticks so far: 0.01 s at a rate
// of 24 is still tick 0 and gives no offset. With a rate of 0 the frame count takes the place of
// the clock, which is why 0 seconds at frame 100 still gives an offset. Grain that is not animated
// stays at zero.
TEST_F(DroneFilterFeatureTest, GrainRollsWithItsRate) {
  struct Case {
    bool animated;
    float rate;
    double seconds;
    int frames;
    float x, y;
  };
  // The extra 1e-6 s puts the time just past the start of a tick, so that rounding cannot drop it
  // into the tick before.
  const Case cases[] = {
      {false, 24, 10.0, 7, 0, 0},               {true, 24, 0.01, 7, 0, 0},
      {true, 24, 1.0 / 24 + 1e-6, 7, 455.35071f, 520.32043f},
      {true, 24, 1.0 + 1e-6, 7, 261.45712f, 137.62711f},
      {true, 0, 99.0, 2, 910.71704f, 16.640879f}, {true, 0, 0.0, 100, 88.610725f, 820.12189f},
  };
  for (const Case& c : cases) {
    const engine::Vector4 roll = DroneFilterFeature::GrainRoll(c.animated, c.rate, c.seconds, c.frames);
    EXPECT_FLOAT_EQ(roll.x, c.x);
    EXPECT_FLOAT_EQ(roll.y, c.y);
    EXPECT_EQ(roll.z, 0);
    EXPECT_EQ(roll.w, 0);
  }
  std::set<std::pair<float, float>> seen;
  // Takes 240 samples over one second, ten to a tick. Samples within a tick must agree and no two
  // ticks may share an offset, or the set would not hold exactly 24.
  for (int i = 0; i < 240; ++i) {
    const auto roll = DroneFilterFeature::GrainRoll(true, 24, i / 240.0, 0);
    seen.insert({roll.x, roll.y});
  }
  EXPECT_EQ(seen.size(), 24u) << "24 different offsets in one second";
}

// The 60 steps make up one second of real time but a hundredth of a second of game time. Grain
// driven by the scaled clock would stay within its first tick and yield a single offset or two.
TEST_F(DroneFilterFeatureTest, GrainKeepsRollingOnRealTimeWhileTheGameIsSlowed) {
  FilterRig rig;
  rig.Add<GrainFilter>();
  engine::Time::SetTimeScale(0.01f);
  std::set<float> offsets;
  for (int i = 0; i < 60; ++i) {
    harness.Step(1.0f / 60);
    const FrameRecord frame = FrameRenderer::Render(*rig.camera);
    offsets.insert(VectorOf(*DrawOf(frame, "Grain"), "_GrainOffset")->x);
  }
  // One less than the 24 ticks of a second, since the run need not begin or end exactly on a tick.
  EXPECT_GE(offsets.size(), 23u);
}

TEST_F(DroneFilterFeatureTest, ARecreatedFeatureHoldsOnlyItsLastMaterials) {
  FilterRig rig;
  const size_t perCreation = rig.feature->materials().size();
  EXPECT_EQ(perCreation, 14u) << "thirteen looks and the preview";
  // Weak pointers watch the first set without keeping it alive. If anything still owned one of
  // these materials after the feature was created again, its pointer would not have expired.
  std::vector<std::weak_ptr<Material>> first(rig.feature->materials().begin(), rig.feature->materials().end());
  rig.feature->Create();
  rig.feature->Create();
  EXPECT_EQ(rig.feature->materials().size(), perCreation);
  for (const auto& m : first) EXPECT_TRUE(m.expired());
  // Disposing must empty the list as well, so the feature keeps no materials once it is done.
  rig.feature->Dispose();
  EXPECT_TRUE(rig.feature->materials().empty());
}

TEST_F(DroneFilterFeatureTest, WithoutAPreviewShaderThereAreNoPreviewPasses) {
  // Without the shader neither preview pass exists, so code that uses tapPass or replayPass has to
  // allow for null. The thirteen looks keep their materials, and the fourteenth, for the preview,
  // is not made.
  FilterRig rig([](DroneFilterFeature& f) { f._previewShader = nullptr; });
  EXPECT_EQ(rig.feature->tapPass(), nullptr);
  EXPECT_EQ(rig.feature->replayPass(), nullptr);
  EXPECT_EQ(rig.feature->materials().size(), 13u);
}

}  // namespace
