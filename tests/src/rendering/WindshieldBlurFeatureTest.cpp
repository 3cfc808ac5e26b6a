/*
 * Checks the blur of the scene behind the windshield from the switch that starts it down to single
 * draws. A frame grabs the camera colour, prefilters it to a quarter of its size, then blurs level
 * after level, horizontally and vertically, and publishes the grab and the levels as global
 * textures. Some tests render whole frames through the installed feature; others drive BlurData by
 * hand on a render graph of their own. Textures and kernels are kept between frames, while graph
 * handles last for one frame, and several tests rest on that difference. The switch and the idle
 * clock are static and shared.
 */
#include "rendering/WindshieldBlurFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RenderPipelineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using namespace engine::render;
using WindshieldEffects::Kernel;
using WindshieldEffects::LevelSize;
using WindshieldEffects::PrefilterMode;
using WindshieldEffects::WindshieldBlurFeature;
using BlurData = WindshieldBlurFeature::BlurData;

// Warnings() compares whole messages with this text, so it must match the logged one exactly.
const char* kWarning = "Invalid input texture handle, will skip fullscreen pass.";

// What a later pass of the same frame finds in the frame data.
struct Seen {
  // found means that the frame data held a BlurData at all; valid means that its texture handle
  // belongs to the current graph.
  bool found = false, valid = false;
  std::string name;
};

class ProbePass : public RenderPass {
 public:
  explicit ProbePass(Seen& seen) : seen_(seen) {
    profilingName = "Probe";
    // The blur must already be recorded when this pass looks, or its data would not be in the
    // frame yet.
    renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing;
  }
  void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
    const BlurData* data = frame.frameData.Get<BlurData>();
    // The name is copied into a string, because the handle is reset at the end of the frame and
    // the test reads the result later.
    seen_ = {data != nullptr, data && graph.IsValid(data->texture), std::string(data ? data->texture.name : "")};
  }

 private:
  Seen& seen_;
};

class ProbeFeature : public RenderFeature {
 public:
  explicit ProbeFeature(Seen& seen) : pass_(seen) {}
  void Create() override {}
  // The renderer gets a pointer to a member, so the feature has to stay alive while the frame is
  // rendered.
  void AddRenderPasses(FrameRenderer& renderer, const Camera&) override { renderer.EnqueuePass(&pass_); }

 private:
  ProbePass pass_;
};

class WindshieldBlurFeatureTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Shader::Add(WindshieldBlurFeature::BlurShaderName, {}, 3);
    Camera::SetScreenSize(1920, 1080);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    feature = std::make_shared<WindshieldBlurFeature>();
    feature->name = "WindshieldBlur";
  }
  // Kept apart from SetUp so that a test can change the feature's fields before it is added.
  void Install() { FrameRenderer::AddFeature(feature); }
  std::vector<std::string> PassNames(const FrameRecord& frame) {
    std::vector<std::string> names;
    for (const auto& pass : frame.passes) names.push_back(pass.name);
    return names;
  }
  int Warnings() {
    int n = 0;
    for (const auto& entry : log().Entries()) n += entry.type == engine::LogType::Warning && entry.message == kWarning;
    return n;
  }
  // The grab is the first pass whenever the blur runs, so the first name is enough to tell.
  bool Blurred(const FrameRecord& frame) { return !frame.passes.empty() && frame.passes.front().name == "Grab"; }

  Camera* camera = nullptr;
  std::shared_ptr<WindshieldBlurFeature> feature;
};

TEST_F(WindshieldBlurFeatureTest, AFrameGrabsPrefiltersAndBlursEveryLevelIntoItsGlobalTexture) {
  Install();
  WindshieldBlurFeature::Enabled = true;
  FrameRecord frame = FrameRenderer::Render(*camera);

  EXPECT_TRUE(frame.intermediateColor);
  EXPECT_EQ(PassNames(frame), (std::vector<std::string>{"Grab", "Prefilter Box4", "Level 0 Horizontal",
                                                        "Level 0 Vertical", "Level 1 Horizontal", "Level 1 Vertical",
                                                        "Level 2 Horizontal", "Level 2 Vertical"}));
  struct Expect {
    std::string read, written;
    int width, height;
    std::string global;
  };
  // Each row reads what the row before it wrote. The sizes go from 1920x1080 to a quarter,
  // 480x270, and then halve per level; 135 / 2 is rounded down to 67. Only the grab and the
  // vertical passes, which finish a level, set a global texture.
  const std::vector<Expect> expected = {
      {FrameRenderer::IntermediateColorName, "_WindshieldBlurGrab", 1920, 1080, "_WindshieldGrabTexture"},
      {"_WindshieldBlurGrab", "_WindshieldBlurPrefilter", 480, 270, ""},
      {"_WindshieldBlurPrefilter", "_WindshieldBlurLevel0Horizontal", 480, 270, ""},
      {"_WindshieldBlurLevel0Horizontal", "_WindshieldBlurLevel0", 480, 270, "_GrabBlurTexture_0"},
      {"_WindshieldBlurLevel0", "_WindshieldBlurLevel1Horizontal", 240, 135, ""},
      {"_WindshieldBlurLevel1Horizontal", "_WindshieldBlurLevel1", 240, 135, "_GrabBlurTexture_1"},
      {"_WindshieldBlurLevel1", "_WindshieldBlurLevel2Horizontal", 120, 67, ""},
      {"_WindshieldBlurLevel2Horizontal", "_WindshieldBlurLevel2", 120, 67, "_GrabBlurTexture_2"},
  };
  ASSERT_EQ(frame.passes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const RecordedPass& pass = frame.passes[i];
    SCOPED_TRACE(pass.name);
    EXPECT_FALSE(pass.culled);
    // An entry here would mean that a pass read a texture that no earlier pass of the frame had
    // written.
    EXPECT_TRUE(pass.unwrittenReads.empty());
    EXPECT_EQ(pass.reads, std::vector<std::string>{expected[i].read});
    ASSERT_EQ(pass.colorAttachments.size(), 1u);
    EXPECT_EQ(pass.colorAttachments[0], expected[i].written);
    EXPECT_EQ(pass.colorAttachmentSizes[0].width, expected[i].width);
    EXPECT_EQ(pass.colorAttachmentSizes[0].height, expected[i].height);
    if (expected[i].global.empty()) {
      EXPECT_TRUE(pass.globalsAfterPass.empty());
    } else {
      ASSERT_EQ(pass.globalsAfterPass.size(), 1u);
      EXPECT_EQ(pass.globalsAfterPass[0].first, Material::PropertyToID(expected[i].global));
      EXPECT_EQ(pass.globalsAfterPass[0].second, expected[i].written);
    }
  }
  // The grab is a plain copy; every other pass draws one triangle of the blur shader.
  EXPECT_TRUE(frame.passes[0].draws.empty());
  for (size_t i = 1; i < frame.passes.size(); ++i) {
    ASSERT_EQ(frame.passes[i].draws.size(), 1u) << frame.passes[i].name;
    const DrawCall& draw = frame.passes[i].draws[0];
    EXPECT_EQ(draw.shader, WindshieldBlurFeature::BlurShaderName);
    // Pass 1 is the prefilter; from pass 2 on, horizontal and vertical passes share one shader
    // pass and differ in their kernel.
    EXPECT_EQ(draw.shaderPass, i == 1 ? WindshieldBlurFeature::k_PrefilterBoxShaderPass
                                      : WindshieldBlurFeature::k_BlurShaderPass);
    EXPECT_EQ(draw.vertexCount, 3);
    EXPECT_EQ(draw.instanceCount, 1);
    const TextureHandle* source = draw.properties.GetTexture(Material::PropertyToID("_BlitTexture"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->name, expected[i].read);
  }
}

TEST_F(WindshieldBlurFeatureTest, BlurPassesCarryTheSolvedKernelsAndThePrefilterItsGrid) {
  // Both values differ from what the other tests use, so the checks fail if the pass ignores the
  // feature's fields.
  feature->prefilter = PrefilterMode::Tent16;
  feature->blurStrength = 3.5f;
  Install();
  WindshieldBlurFeature::Enabled = true;
  FrameRecord frame = FrameRenderer::Render(*camera);
  ASSERT_EQ(frame.passes.size(), 8u);

  BlurData& data = feature->pass()->DataFor(0);
  // Three levels with a horizontal and a vertical kernel each make six.
  ASSERT_EQ(data.m_Kernels.size(), 6u);
  const DrawCall& prefilter = frame.passes[1].draws.at(0);
  EXPECT_EQ(frame.passes[1].name, "Prefilter Tent16");
  EXPECT_EQ(prefilter.shaderPass, WindshieldBlurFeature::k_PrefilterTentShaderPass);
  // The source size carries its reciprocals in z and w, 1 / 1920 and 1 / 1080.
  EXPECT_EQ(*prefilter.properties.GetVector(Material::PropertyToID("_WindshieldRain_Blur_SourceSize")),
            (engine::Vector4{1920, 1080, 1.0f / 1920, 1.0f / 1080}));
  EXPECT_EQ(*prefilter.properties.GetVector(Material::PropertyToID("_WindshieldRain_Blur_PrefilterGrid")),
            (engine::Vector4{480, 270, 0, 0}));
  const int direction = Material::PropertyToID("_WindshieldRain_Blur_Direction");
  const int offsets = Material::PropertyToID("_WindshieldRain_Blur_TapOffsets");
  const int weights = Material::PropertyToID("_WindshieldRain_Blur_TapWeights");
  // Passes 0 and 1 are the grab and the prefilter, so kernel k belongs to pass k + 2.
  for (size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(frame.passes[k + 2].name);
    const DrawCall& draw = frame.passes[k + 2].draws.at(0);
    const Kernel& kernel = data.m_Kernels[k];
    // Bit-equal: the draw must see exactly the solved kernel.
    const engine::Vector4 d = *draw.properties.GetVector(direction);
    EXPECT_TRUE(d.x == kernel.direction.x && d.y == kernel.direction.y && d.z == kernel.direction.z);
    const engine::Vector4 o = *draw.properties.GetVector(offsets);
    EXPECT_TRUE(o.x == kernel.offsets.x && o.w == kernel.offsets.w);
    const engine::Vector4 w = *draw.properties.GetVector(weights);
    EXPECT_TRUE(w.x == kernel.weights.x && w.w == kernel.weights.w);
  }
}

TEST_F(WindshieldBlurFeatureTest, IterationsOutsideOneToSevenAreClamped) {
  struct Case {
    int iterations, levels;
  };
  // Values below 1 become 1 and values above 7 become 7.
  for (Case c : {Case{0, 1}, Case{-2, 1}, Case{8, 7}, Case{7, 7}}) {
    SCOPED_TRACE(c.iterations);
    WindshieldBlurFeature f;
    f.iterations = c.iterations;
    f.Create();
    EXPECT_EQ(f.pass()->m_iterations, c.levels);
    EXPECT_EQ(f.pass()->m_verticalPassNames.size(), static_cast<size_t>(c.levels));
    // Level names count from 0, so seven levels end with "Level 6 Vertical".
    EXPECT_EQ(f.pass()->m_verticalPassNames.back(), "Level " + std::to_string(c.levels - 1) + " Vertical");
  }
}

TEST_F(WindshieldBlurFeatureTest, RunsWhileEnabledOrForTheRequestFrameAndTheNext) {
  Install();
  harness.Step();
  EXPECT_FALSE(Blurred(FrameRenderer::Render(*camera)));
  WindshieldBlurFeature::Enabled = true;
  EXPECT_TRUE(Blurred(FrameRenderer::Render(*camera)));
  WindshieldBlurFeature::Enabled = false;

  harness.Step();
  // A request made in frame N keeps the blur running in N and N + 1 without Enabled being set; in
  // N + 2 it is off again.
  WindshieldBlurFeature::RequestForRainDrops();
  EXPECT_EQ(WindshieldBlurFeature::rainDropsRequestFrame(), engine::Time::frameCount());
  EXPECT_TRUE(Blurred(FrameRenderer::Render(*camera)));
  harness.Step();
  EXPECT_TRUE(Blurred(FrameRenderer::Render(*camera)));
  harness.Step();
  EXPECT_FALSE(Blurred(FrameRenderer::Render(*camera)));
}

TEST_F(WindshieldBlurFeatureTest, PreviewAndReflectionCamerasNeverGetThePass) {
  Install();
  WindshieldBlurFeature::Enabled = true;
  struct Case {
    CameraType type;
    bool blurred;
  };
  // Game and scene view cameras are blurred. The loop reuses one camera, so the type is the only
  // thing that changes.
  for (Case c : {Case{CameraType::Game, true}, Case{CameraType::SceneView, true}, Case{CameraType::Preview, false},
                 Case{CameraType::Reflection, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    camera->cameraType = c.type;
    EXPECT_EQ(Blurred(FrameRenderer::Render(*camera)), c.blurred);
  }
}

TEST_F(WindshieldBlurFeatureTest, IdleForTenSecondsFreesTheTexturesOnceAndRunningMakesThemAgain) {
  Install();
  WindshieldBlurFeature::Enabled = true;
  harness.Step();
  FrameRenderer::Render(*camera);
  BlurData& data = feature->pass()->DataFor(0);
  // Four textures: the grab and three levels.
  ASSERT_EQ(data.m_Texture.size(), 4u);
  // This extra reference keeps the texture object alive after BlurData drops it, so released() can
  // still be asked.
  const RenderTextureRef grab = data.m_Texture[0];
  EXPECT_EQ(BlurData::allocated(), std::vector<BlurData*>{&data});

  WindshieldBlurFeature::Enabled = false;
  harness.Step(0.5f);
  FrameRenderer::Render(*camera);
  const float idleFrom = engine::Time::unscaledTime();
  // The idle time counts from the first frame rendered with the blur off, not from the moment
  // Enabled was cleared.
  EXPECT_EQ(WindshieldBlurFeature::disabledSince(), idleFrom);
  // Just short of 10 s nothing is freed.
  while (engine::Time::unscaledTime() - idleFrom < 9.6f) {
    // Steps of 0.3 s end the loop somewhere from 9.6 s to just under 9.9 s, so the limit of 10 s
    // is not reached here.
    harness.Step(0.3f);
    FrameRenderer::Render(*camera);
  }
  EXPECT_FALSE(grab->released());
  while (engine::Time::unscaledTime() - idleFrom < 10.0f) {
    // Smaller steps cross the limit closely, and a frame is rendered after each one because the
    // check for idle time runs with the frame.
    harness.Step(0.05f);
    FrameRenderer::Render(*camera);
  }
  EXPECT_TRUE(grab->released());
  EXPECT_TRUE(data.m_Texture.empty());
  EXPECT_TRUE(BlurData::allocated().empty());
  // The largest float marks the textures as already freed. No later time is 10 s past it, so the
  // release cannot run a second time, as the 5 s step below confirms.
  EXPECT_EQ(WindshieldBlurFeature::disabledSince(), std::numeric_limits<float>::max());
  harness.Step(5);
  FrameRenderer::Render(*camera);
  EXPECT_EQ(WindshieldBlurFeature::disabledSince(), std::numeric_limits<float>::max());

  WindshieldBlurFeature::Enabled = true;
  harness.Step();
  EXPECT_TRUE(Blurred(FrameRenderer::Render(*camera)));
  // -1 means that the blur is running and no idle time is being counted.
  EXPECT_EQ(WindshieldBlurFeature::disabledSince(), -1.0f);
  ASSERT_EQ(data.m_Texture.size(), 4u);
  // The old texture is still held by grab, so a different pointer proves a new object and not a
  // reused address.
  EXPECT_NE(data.m_Texture[0], grab);
}

TEST_F(WindshieldBlurFeatureTest, LaterPassesOfTheFrameSeeTheLastLevelAndTheTexturesOutliveTheFrame) {
  Seen seen;
  Install();
  // Added after the blur feature and sharing the local seen, which it fills again in each rendered
  // frame.
  FrameRenderer::AddFeature(std::make_shared<ProbeFeature>(seen));
  WindshieldBlurFeature::Enabled = true;
  FrameRenderer::Render(*camera);
  EXPECT_TRUE(seen.found);
  EXPECT_TRUE(seen.valid);
  EXPECT_EQ(seen.name, "_WindshieldBlurLevel2");

  BlurData& data = feature->pass()->DataFor(0);
  // Reset at the frame's end: handles gone, textures and kernels kept.
  EXPECT_FALSE(data.texture.IsValid());
  EXPECT_FALSE(data.m_TextureHandle[0].IsValid());
  EXPECT_TRUE(data.m_KernelsValid);
  // A copy of the references: equal pointers after the next frame show that the textures were
  // reused, and different ones after the resize that they were replaced.
  const std::vector<RenderTextureRef> kept = data.m_Texture;
  harness.Step();
  FrameRenderer::Render(*camera);
  EXPECT_EQ(data.m_Texture, kept);

  // A new screen size makes new textures.
  Camera::SetScreenSize(1280, 720);
  harness.Step();
  FrameRenderer::Render(*camera);
  EXPECT_NE(data.m_Texture[0], kept[0]);
  // Index 1 is the first blurred level: 1280 / 4 = 320 and 720 / 4 = 180.
  EXPECT_EQ(data.m_Sizes[1], (LevelSize{320, 180}));

  WindshieldBlurFeature::Enabled = false;
  harness.Step();
  FrameRenderer::Render(*camera);
  // With the blur off, the frame data holds no BlurData, so nothing from an earlier frame is
  // passed on.
  EXPECT_FALSE(seen.found);
}

TEST_F(WindshieldBlurFeatureTest, KernelsAreSolvedAgainOnlyWhenTheirKeyChanges) {
  RenderGraph graph(1920, 1080);
  TextureDesc target;
  target.width = 1920;
  target.height = 1080;
  target.useDynamicScale = true;
  BlurData data;
  data.Init(graph, target, "", 3);
  data.UpdateKernels(2, PrefilterMode::Box4);
  ASSERT_TRUE(data.m_KernelsValid);
  // With a scale of 1 in both directions the effective sizes equal the allocated ones.
  EXPECT_EQ(data.m_EffectiveSizes, data.m_Sizes);
  const Kernel solved = data.m_Kernels[0];

  // An unchanged key keeps whatever the cache holds.
  data.m_Kernels[0].varianceX = -1;
  data.UpdateKernels(2, PrefilterMode::Box4);
  EXPECT_EQ(data.m_Kernels[0].varianceX, -1);

  struct Change {
    const char* what;
    float strength, scaleX, scaleY;
    PrefilterMode prefilter;
    LevelSize effective1;
  };
  // The rows build on one another, and each changes one part of the key: strength from 2 to 3.5,
  // then the prefilter, then the scale. In the last row 480 * 0.5 = 240, and 270 * 0.75 = 202.5 is
  // rounded up to 203.
  for (Change c : {Change{"strength", 3.5f, 1, 1, PrefilterMode::Box4, {480, 270}},
                   Change{"prefilter", 3.5f, 1, 1, PrefilterMode::Tent16, {480, 270}},
                   Change{"scale", 3.5f, 0.5f, 0.75f, PrefilterMode::Tent16, {240, 203}}}) {
    SCOPED_TRACE(c.what);
    data.m_Kernels[0].varianceX = -1;
    ScalableBufferManager::ResizeBuffers(c.scaleX, c.scaleY);
    data.UpdateKernels(c.strength, c.prefilter);
    EXPECT_GT(data.m_Kernels[0].varianceX, 0);
    EXPECT_EQ(data.m_EffectiveSizes[1], c.effective1);
    EXPECT_EQ(data.m_KernelScaleX, c.scaleX);
  }
  // The prefilter reads the scaled source: 1920 * 0.5 = 960 and 1080 * 0.75 = 810, with their
  // reciprocals.
  EXPECT_EQ(data.m_PrefilterSourceSize, (engine::Vector4{960, 810, 1.0f / 960, 1.0f / 810}));
  EXPECT_NE(data.m_Kernels[0].direction.x, solved.direction.x);

  // A texture without dynamic scaling ignores the factors.
  target.useDynamicScale = false;
  // The scale of 0.5 by 0.75 from the loop is still set, so matching the first solution shows that
  // it was ignored.
  BlurData fixed;
  fixed.Init(graph, target, "", 3);
  fixed.UpdateKernels(2, PrefilterMode::Box4);
  EXPECT_EQ(fixed.m_EffectiveSizes, fixed.m_Sizes);
  EXPECT_EQ(fixed.m_Kernels[0].direction.x, solved.direction.x);
}

TEST_F(WindshieldBlurFeatureTest, StepWiseEntryDrivesOneLevelPerCallAndWarnsPastTheLast) {
  RenderGraph graph(640, 360);
  TextureDesc target;
  target.width = 640;
  target.height = 360;
  BlurData data;
  data.Init(graph, target, "_Glass", 2);
  EXPECT_EQ(data.m_TextureNames, (std::vector<std::string>{"_Glass0", "_Glass1", "_Glass2"}));
  auto material = Material::CreateHidden(WindshieldBlurFeature::BlurShaderName);
  // One horizontal and one vertical call make up a level. The caller passes no level number;
  // BlurData keeps its own in m_index.
  for (int level = 0; level < 2; ++level) {
    data.RecordFullScreenPass(graph, "H" + std::to_string(level), material, 7, true, 2, "");
    data.RecordFullScreenPass(graph, "V" + std::to_string(level), material, 7, false, 2,
                              level == 1 ? "_Last" : "");
  }
  std::vector<std::string> names;
  for (const auto& pass : graph.passes()) names.push_back(pass.name);
  // Four calls give five passes, because the first call records the prefilter ahead of its own
  // pass.
  EXPECT_EQ(names, (std::vector<std::string>{"Prefilter Box4", "H0", "V0", "H1", "V1"}));
  for (const auto& pass : graph.passes()) {
    // Recording only queues the work; the draws appear when the graph is executed.
    ASSERT_EQ(pass.draws.size(), 0u) << "not executed yet";
  }
  graph.Execute();
  EXPECT_EQ(graph.passes()[1].draws.at(0).shaderPass, 0);
  // Only the last vertical call was given a global name, so only its pass publishes a texture.
  EXPECT_EQ(graph.passes()[4].globalsAfterPass,
            (std::vector<std::pair<int, std::string>>{{Material::PropertyToID("_Last"), "_Glass2"}}));
  EXPECT_EQ(data.texture.name, "_Glass2");
  // The index has reached the number of levels, which is what makes the next calls fail.
  EXPECT_EQ(data.m_index, 2);

  // Past the last level: nothing recorded, one warning however often it is asked.
  log().Clear();
  data.RecordFullScreenPass(graph, "H2", material, 0, true, 2, "");
  data.RecordFullScreenPass(graph, "H2", material, 0, true, 2, "");
  EXPECT_EQ(graph.passes().size(), 5u);
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(WindshieldBlurFeatureTest, MissingInputsRecordNothingAndWarnOncePerCauseUntilTheyReturn) {
  RenderGraph graph(640, 360);
  TextureDesc target;
  target.width = 640;
  target.height = 360;
  BlurData data;
  auto material = Material::CreateHidden(WindshieldBlurFeature::BlurShaderName);
  // No texture yet.
  data.RecordPrefilter(graph, material, PrefilterMode::Box4);
  // The same cause again adds no second warning.
  data.RecordPrefilter(graph, material, PrefilterMode::Box4);
  EXPECT_EQ(Warnings(), 1);
  data.Init(graph, target, "", 2);
  // Kernels not solved yet.
  data.RecordBlurHorizontal(graph, material, "H", 0);
  EXPECT_EQ(Warnings(), 2);
  data.UpdateKernels(2, PrefilterMode::Box4);
  // No material; then no prefilter output for level 0; then no helper for the vertical pass.
  data.RecordBlurHorizontal(graph, nullptr, "H", 0);
  // The earlier prefilter calls failed for want of a texture, so level 0 has nothing to read.
  data.RecordBlurHorizontal(graph, material, "H", 0);
  data.RecordBlurVertical(graph, material, "V", 1, BlurData::k_NoGlobal);
  // Two levels mean indices 0 and 1, so 2 is out of range. Four calls with four different causes
  // take the count from 2 to 6.
  data.RecordBlurHorizontal(graph, material, "H", 2);
  EXPECT_EQ(Warnings(), 6);
  EXPECT_TRUE(graph.passes().empty());

  // A frame from another graph: the handles are not this frame's.
  RenderGraph next(640, 360);
  // The handles were imported into the first graph and are not valid in this one, although the
  // textures themselves still exist.
  data.RecordPrefilter(next, material, PrefilterMode::Box4);
  EXPECT_TRUE(next.passes().empty());
  EXPECT_EQ(Warnings(), 7);
}

TEST_F(WindshieldBlurFeatureTest, TheGamesPipelineBlursTheMainCameraWhileTheGlassIsWet) {
  RenderPipelineSetup::Install();
  // Installing twice must not add the glass blur feature twice, or each frame would be blurred two
  // times.
  RenderPipelineSetup::Install();
  int glass = 0;
  for (const auto& f : FrameRenderer::features()) glass += f->name == RenderPipelineSetup::GlassBlurFeatureName;
  EXPECT_EQ(glass, 1);
  // The feature is installed but not enabled, so no level is drawn yet.
  EXPECT_EQ(RenderPipelineSetup::DrawnGlassBlurLevels(FrameRenderer::Render(*camera)), 0);
  WindshieldBlurFeature::Enabled = true;
  const FrameRecord frame = FrameRenderer::Render(*camera);
  EXPECT_EQ(RenderPipelineSetup::DrawnGlassBlurLevels(frame), 3);
  EXPECT_EQ(frame.passes.at(1).draws.at(0).shader, WindshieldBlurFeature::BlurShaderName);
  // The glass is drawn after the grab, so the blur shows the scene behind it.
  const auto names = PassNames(frame);
  const auto grab = std::find(names.begin(), names.end(), "Grab");
  const auto glassPass = std::find(names.begin(), names.end(), "Draw Custom Meshes");
  ASSERT_NE(glassPass, names.end());
  // If "Grab" were absent, the iterator would be end() and this comparison would fail, so it needs
  // no check of its own.
  EXPECT_LT(grab, glassPass);
}

TEST_F(WindshieldBlurFeatureTest, ResetStaticsRestoresTheStart) {
  WindshieldBlurFeature::Enabled = true;
  harness.Step();
  WindshieldBlurFeature::RequestForRainDrops();
  WindshieldBlurFeature::ResetStatics();
  EXPECT_FALSE(WindshieldBlurFeature::Enabled);
  // The smallest int is far from any frame count, so no frame can pass for the request frame or
  // the one after it.
  EXPECT_EQ(WindshieldBlurFeature::rainDropsRequestFrame(), std::numeric_limits<int>::min());
  EXPECT_EQ(WindshieldBlurFeature::disabledSince(), -1.0f);
}

}  // namespace
