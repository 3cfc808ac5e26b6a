/*
 * Checks the two realtime probe renderers: one that renders a few cube faces per tick and one that
 * alternates between two views. Both are driven by the runtime reflection system, which has to be
 * initialized before a frame step can reach them. Most checks read recorded command buffers, so no
 * picture is needed, while callbacks in place of the real rendering observe the quality settings
 * during a render. The tests also follow what happens when a shader is absent, a render throws or
 * a component is disabled.
 */
#include "rendering/SinglePerspectiveProbe.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuCommand.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::render::GpuCommand;
using engine::render::Material;
using engine::render::QualitySettings;
using engine::render::RenderPipelineAsset;

namespace {

class SinglePerspectiveProbeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Only the blur shader is added here; Make adds the copy shader on request, so a test can run
    // without it.
    engine::render::Shader::Add("Hidden/CubeBlur");
    DualScriptableRuntimeReflectionSystemIntegration::Initialize();
  }

  // The object is inactive while the mode is set, because the convolution buffers are recorded for
  // the mode found on activation. The copy shader has to be registered before that too.
  SinglePerspectiveProbe* Make(bool withCopyShader, SinglePerspectiveProbe::ConvolutionMode mode) {
    if (withCopyShader) engine::render::Shader::Add("Hidden/CubeCopy");
    GameObject* go = GameObject::Create("Rig");
    go->SetActive(false);
    engine::render::ReflectionProbe* probe = go->AddComponent<engine::render::ReflectionProbe>();
    (void)probe;
    auto* p = go->AddComponent<SinglePerspectiveProbe>();
    p->convolutionMode = mode;
    go->SetActive(true);
    return p;
  }

  // Walks the commands while remembering the last render target, and collects the _Level of each
  // mesh draw that goes to the named one. Draws without a _Level are left out.
  static std::vector<float> Levels(const engine::render::CommandBuffer& buffer, const std::string& target) {
    const int level = Material::PropertyToID("_Level");
    std::vector<float> levels;
    std::string current;
    for (const GpuCommand& c : buffer.commands()) {
      if (c.kind == GpuCommand::Kind::SetRenderTarget) current = c.destination.Describe();
      if (c.kind == GpuCommand::Kind::DrawMesh && current == target)
        if (const float* v = c.properties.GetFloat(level)) levels.push_back(*v);
    }
    return levels;
  }
};

TEST_F(SinglePerspectiveProbeTest, RecordsTheTwoPassConvolutionOfEachFaceAndPair) {
  SinglePerspectiveProbe* p = Make(true, SinglePerspectiveProbe::ConvolutionMode::LegacyTwoPass);
  EXPECT_EQ(p->mipCount(), 9);
  ASSERT_TRUE(p->outputCube());
  EXPECT_EQ(p->probe->customBakedTexture, p->resultCube());
  const auto& face = *p->faceBuffer(3);
  EXPECT_EQ(face.name, "Convolve_Face_3_Legacy");
  // Pair n covers faces 2n and 2n + 1, so pair 1 holds faces 2 and 3.
  EXPECT_EQ(p->pairBuffer(1)->name, "Convolve_Face_2_3_Legacy");
  ASSERT_GE(face.commands().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(face.commands()[static_cast<size_t>(i)].kind, GpuCommand::Kind::CopyTexture);
    EXPECT_EQ(face.commands()[static_cast<size_t>(i)].element, 3);
  }
  // Blur levels read the mip above; copy levels follow the roughness curve.
  EXPECT_EQ(Levels(face, "Probe Output Cube"), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}));
  const std::vector<float> copy = Levels(face, "Probe Result Cube");
  // Eight draws against nine mips: the count is one below mipCount().
  ASSERT_EQ(copy.size(), 8u);
  EXPECT_NEAR(copy[6], 8.640f, 0.001f);
  EXPECT_NEAR(copy[7], 7.000f, 0.001f);
  // A pair buffer holds the commands of its two faces and nothing more.
  EXPECT_EQ(p->pairBuffer(1)->commands().size(),
            p->faceBuffer(2)->commands().size() + p->faceBuffer(3)->commands().size());
}

TEST_F(SinglePerspectiveProbeTest, WithoutTheCopyShaderItWarnsAndRecordsTheMergedPath) {
  SinglePerspectiveProbe* p = Make(false, SinglePerspectiveProbe::ConvolutionMode::LegacyTwoPass);
  EXPECT_TRUE(log().Contains(
      "SinglePerspectiveProbe: Hidden/CubeCopy not found, using the merged convolution path on Hidden/CubeBlur."));
  // The fallback overwrites the requested mode. The merged path draws straight into the result
  // cube, so there is no output cube, and the buffer names lose their "_Legacy" ending.
  EXPECT_EQ(p->convolutionMode, SinglePerspectiveProbe::ConvolutionMode::Merged);
  EXPECT_FALSE(p->outputCube());
  EXPECT_EQ(p->faceBuffer(0)->name, "Convolve_Face_0");
  EXPECT_EQ(p->pairBuffer(2)->name, "Convolve_Face_4_5");
  const std::vector<float> levels = Levels(*p->faceBuffer(0), "Probe Result Cube");
  ASSERT_EQ(levels.size(), 8u);
  EXPECT_NEAR(levels[1], 4.938f, 0.001f);
  EXPECT_NEAR(levels[7], 8.000f, 0.001f);
}

TEST_F(SinglePerspectiveProbeTest, RendersCheaplyAndRestoresTheGlobalsEvenWhenTheRenderFails) {
  SinglePerspectiveProbe* p = Make(true, SinglePerspectiveProbe::ConvolutionMode::LegacyTwoPass);
  // 384 is not a power of two; the callback below sees it applied as 512.
  p->probeShadowmapResolution = 384;
  auto asset = RenderPipelineAsset::current();
  ASSERT_TRUE(asset);
  asset->shadowCascadeCount = 4;
  asset->mainLightShadowmapResolution = 2048;
  QualitySettings::SetLodBias(2);
  std::vector<int> masks;
  // Takes the place of the real face rendering and runs while the cheaper settings are in force,
  // so it can check them from inside.
  p->renderFaces = [&](engine::render::Camera&, const engine::render::RenderTextureRef&, int mask) {
    masks.push_back(mask);
    EXPECT_EQ(asset->mainLightShadowmapResolution, 512);
    EXPECT_EQ(asset->shadowCascadeCount, 1);
    EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 0.5f);
  };
  harness.Step();
  harness.Step();
  // Each step renders two faces, given as bits: faces 0 and 1 first, then faces 2 and 3. The input
  // cube's mips are generated once per step.
  EXPECT_EQ(masks, (std::vector<int>{0b000011, 0b001100}));
  EXPECT_EQ(p->inputCube()->generatedMips(), 2);
  EXPECT_EQ(asset->mainLightShadowmapResolution, 2048);
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 2);

  p->renderFaces = [](engine::render::Camera&, const engine::render::RenderTextureRef&, int) {
    throw std::runtime_error("device lost");
  };
  // The event is raised directly so that the exception reaches the test. The globals must be back
  // even though the render never returned normally, or the main view would keep a 512 shadow map
  // and one cascade.
  EXPECT_THROW(DualRuntimeReflectionSystem::Update.Raise(), std::runtime_error);
  EXPECT_EQ(asset->shadowCascadeCount, 4);
  EXPECT_EQ(asset->mainLightShadowmapResolution, 2048);
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 2);
}

TEST_F(SinglePerspectiveProbeTest, DisabledOrBakedProbesDoNotRender) {
  SinglePerspectiveProbe* p = Make(true, SinglePerspectiveProbe::ConvolutionMode::LegacyTwoPass);
  int renders = 0;
  p->renderFaces = [&](engine::render::Camera&, const engine::render::RenderTextureRef&, int) { ++renders; };
  // Three states follow: a baked probe, a custom probe that is disabled, and the same probe
  // enabled. Only the last one renders, which gives the single count.
  p->probe->mode = engine::render::ReflectionProbeMode::Baked;
  harness.Step();
  p->probe->mode = engine::render::ReflectionProbeMode::Custom;
  p->probe->SetEnabled(false);
  harness.Step();
  EXPECT_EQ(renders, 0);
  p->probe->SetEnabled(true);
  harness.Step();
  EXPECT_EQ(renders, 1);
  p->SetEnabled(false);
  harness.Step();
  EXPECT_EQ(renders, 1) << "a disabled renderer leaves the tick";
  // Disabling the renderer also takes its result cube off the probe.
  EXPECT_FALSE(p->probe->customBakedTexture);
}

}  // namespace

#include "rendering/DualPerspectiveProbe.h"

namespace {

class DualPerspectiveProbeTest : public test::EngineTest {};

TEST_F(DualPerspectiveProbeTest, AlternatesViewsRemapsAfterBothAndConvolvesHalfTheFaces) {
  // This fixture has no set-up of its own, so the test registers both shaders and initializes the
  // reflection system itself.
  engine::render::Shader::Add("Hidden/CubeBlur");
  engine::render::Shader::Add("Hidden/CubeCopy");
  DualScriptableRuntimeReflectionSystemIntegration::Initialize();
  GameObject* go = GameObject::Create("Dual Rig");
  go->SetActive(false);
  go->AddComponent<engine::render::ReflectionProbe>();
  auto* dual = go->AddComponent<DualPerspectiveProbe>();
  dual->remapCompute = std::make_shared<engine::render::ComputeShader>("Remap", std::vector<std::string>{"CSMain"});
  go->SetActive(true);
  EXPECT_EQ(dual->mipCount(), 9);
  // Half of 90 degrees is 45, whose tangent is 1 and whose cosine is 1 / sqrt(2).
  EXPECT_NEAR(DualPerspectiveProbe::TanHalfFov(90), 1, 1e-6f);
  EXPECT_NEAR(DualPerspectiveProbe::CosHalfFov(90), 1 / std::sqrt(2.0f), 1e-6f);
  std::vector<float> biases;
  dual->renderView = [&](engine::render::Camera&) { biases.push_back(QualitySettings::lodBias()); };
  // The list of executed commands is global; clearing it makes the dispatch count below cover
  // these two steps alone.
  engine::render::Graphics::ClearExecuted();
  harness.Step();
  harness.Step();
  // One view is rendered per step, each under a bias of 1.5, and the bias is back at 1 afterwards.
  EXPECT_EQ(biases, (std::vector<float>{1.5f, 1.5f}));
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 1);
  EXPECT_FALSE(dual->frontRendered() || dual->backRendered()) << "both views seen: remapped and cleared";
  int dispatches = 0;
  for (const GpuCommand& c : engine::render::Graphics::executed())
    if (c.kind == GpuCommand::Kind::Dispatch) {
      ++dispatches;
      EXPECT_EQ(c.groupsX, 32);
      EXPECT_EQ(c.groupsZ, 6);
    }
  // Two steps but one dispatch: the remap waits until both views are there.
  EXPECT_EQ(dispatches, 1);
  // The even set's buffers write faces 0, 2 and 4 only; copy levels are unscaled at a bias multiplier of 1.
  std::vector<int> faces;
  // Looking at mip 1 alone lists each face once instead of once per mip.
  for (const GpuCommand& c : dual->copyBuffer(0)->commands())
    if (c.kind == GpuCommand::Kind::SetRenderTarget && c.mip == 1) faces.push_back(c.element);
  EXPECT_EQ(faces, (std::vector<int>{0, 2, 4}));
  const auto& last = dual->copyBuffer(1)->commands().back();
  EXPECT_NEAR(*last.properties.GetFloat(Material::PropertyToID("_Level")), 7.0f, 1e-4f);
  EXPECT_EQ(dual->probe->customBakedTexture, dual->resultCube());
}

}  // namespace
