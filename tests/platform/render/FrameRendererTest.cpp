#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFeature.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

// Copies the camera colour into a texture of its own name, which then becomes the camera colour.
class CopyPass : public RenderPass {
 public:
  CopyPass(std::string name, RenderPassEvent event, bool sampleColor) {
    profilingName = std::move(name);
    renderPassEvent = event;
    requiresIntermediateTexture = sampleColor;
  }
  void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
    auto builder = graph.AddRasterRenderPass(profilingName);
    TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
    desc.name = profilingName + " out";
    TextureHandle out = graph.CreateTexture(desc);
    builder.UseTexture(frame.cameraColor, AccessFlags::Read);
    builder.SetRenderAttachment(out, 0, AccessFlags::Write);
    builder.SetRenderFunc([material = material](RasterCommands& commands) {
      commands.DrawProcedural(engine::Matrix4x4::identity(), material, 0, MeshTopology::Triangles, 3, 1, nullptr);
    });
    frame.cameraColor = out;
  }
  Material material{"Copy"};
};

class TwoPassFeature : public RenderFeature {
 public:
  void Create() override {
    ++created;
    late = std::make_unique<CopyPass>("Late", RenderPassEvent::AfterRendering, false);
    early = std::make_unique<CopyPass>("Early", RenderPassEvent::BeforeRenderingPostProcessing, sampleColor);
  }
  void AddRenderPasses(FrameRenderer& renderer, const Camera& camera) override {
    cameras.push_back(&camera);
    renderer.EnqueuePass(late.get());
    renderer.EnqueuePass(early.get());
  }
  bool sampleColor = false;
  int created = 0;
  std::vector<const Camera*> cameras;
  std::unique_ptr<CopyPass> late, early;
};

class FrameRendererTest : public test::EngineTest {
 protected:
  // After the engine's reset in SetUp, which would destroy a camera made in the constructor.
  void SetUp() override {
    EngineTest::SetUp();
    camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
  }
  Camera* camera = nullptr;
};

TEST_F(FrameRendererTest, PassesRunByEventEachReadingWhatTheOneBeforeWrote) {
  Camera::SetScreenSize(640, 360);
  auto feature = std::make_shared<TwoPassFeature>();
  feature->sampleColor = true;
  FrameRenderer::AddFeature(feature);
  EXPECT_EQ(feature->created, 1);

  FrameRecord frame = FrameRenderer::Render(*camera);
  ASSERT_EQ(frame.enqueued.size(), 2u);
  EXPECT_EQ(frame.enqueued[0].name, "Early");
  EXPECT_EQ(frame.enqueued[1].name, "Late");
  EXPECT_TRUE(frame.intermediateColor);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].reads, std::vector<std::string>{FrameRenderer::IntermediateColorName});
  EXPECT_EQ(frame.passes[1].reads, std::vector<std::string>{"Early out"});
  EXPECT_EQ(frame.passes[1].colorAttachments, std::vector<std::string>{"Late out"});
  ASSERT_EQ(frame.passes[1].draws.size(), 1u);
  EXPECT_EQ(frame.passes[1].draws[0].material, "Copy");
  EXPECT_EQ(frame.cameraColor, "Late out");
  EXPECT_EQ(feature->cameras, std::vector<const Camera*>{camera});
}

TEST_F(FrameRendererTest, WithoutAColourSamplerTheCameraDrawsStraightToTheTarget) {
  auto feature = std::make_shared<TwoPassFeature>();
  FrameRenderer::AddFeature(feature);
  FrameRecord frame = FrameRenderer::Render(*camera);
  EXPECT_FALSE(frame.intermediateColor);
  EXPECT_EQ(frame.passes[0].reads, std::vector<std::string>{FrameRenderer::TargetColorName});

  feature->isActive = false;
  EXPECT_TRUE(FrameRenderer::Render(*camera).enqueued.empty());
  feature->isActive = true;
  FrameRenderer::RemoveFeature(feature.get());
  EXPECT_TRUE(FrameRenderer::Render(*camera).enqueued.empty());
}

// Enqueues one named pass per entry, in the order given; counts its disposals.
class ListFeature : public RenderFeature {
 public:
  explicit ListFeature(std::vector<std::pair<std::string, RenderPassEvent>> list) {
    for (auto& [passName, event] : list) passes.push_back(std::make_unique<CopyPass>(passName, event, false));
  }
  void Create() override {}
  void AddRenderPasses(FrameRenderer& renderer, const Camera&) override {
    for (auto& pass : passes) renderer.EnqueuePass(pass.get());
  }
  void Dispose() override { ++disposed; }
  std::vector<std::unique_ptr<CopyPass>> passes;
  int disposed = 0;
};

TEST_F(FrameRendererTest, PassesRunByEventThenInTheOrderTheFeaturesEnqueuedThem) {
  constexpr auto Tap = RenderPassEvent::BeforeRenderingPostProcessing - 1;
  static_assert(static_cast<int>(Tap) == 549);
  auto first = std::make_shared<ListFeature>(std::vector<std::pair<std::string, RenderPassEvent>>{
      {"post A", RenderPassEvent::AfterRenderingPostProcessing},
      {"hdr A", RenderPassEvent::BeforeRenderingPostProcessing},
      {"tap", Tap},
      {"opaque A", RenderPassEvent::AfterRenderingOpaques},
  });
  auto second = std::make_shared<ListFeature>(std::vector<std::pair<std::string, RenderPassEvent>>{
      {"hdr B", RenderPassEvent::BeforeRenderingPostProcessing},
      {"opaque B", RenderPassEvent::AfterRenderingOpaques},
      {"post B", RenderPassEvent::AfterRenderingPostProcessing},
  });
  FrameRenderer::AddFeature(first);
  FrameRenderer::AddFeature(second);

  FrameRecord frame = FrameRenderer::Render(*camera);
  std::vector<std::string> ran, recorded;
  for (const auto& pass : frame.enqueued) ran.push_back(pass.name);
  for (const auto& pass : frame.passes) recorded.push_back(pass.name);
  const std::vector<std::string> expected{"opaque A", "opaque B", "tap", "hdr A", "hdr B", "post A", "post B"};
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(recorded, expected);
  // Each pass read what the one before it wrote.
  EXPECT_EQ(frame.passes[3].reads, std::vector<std::string>{"tap out"});
}

TEST_F(FrameRendererTest, ARemovedFeatureIsDisposedOnceAndAsksForNoMorePasses) {
  auto feature = std::make_shared<ListFeature>(
      std::vector<std::pair<std::string, RenderPassEvent>>{{"only", RenderPassEvent::AfterRenderingOpaques}});
  FrameRenderer::AddFeature(feature);
  const RenderFeature* raw = feature.get();
  feature.reset();
  auto kept = std::static_pointer_cast<ListFeature>(FrameRenderer::features().front());
  FrameRenderer::RemoveFeature(raw);
  FrameRenderer::RemoveFeature(raw);
  EXPECT_EQ(kept->disposed, 1);
  EXPECT_TRUE(FrameRenderer::Render(*camera).enqueued.empty());
}

}  // namespace
