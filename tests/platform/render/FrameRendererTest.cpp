/*
 * Tests how the renderer collects passes from the registered features, sorts them by event and
 * records what each one read, wrote and drew. The features here enqueue passes that copy the
 * camera colour, list passes by name, or take a shape that can change between renders. Each render
 * returns a frame record, and the tests check names in it instead of pixels. Features are
 * registered with the renderer statically, while the camera is made anew for each test. The last
 * test renders frames of different sizes in turn, to show that nothing of a larger one is left in
 * a smaller one.
 */
#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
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
    // One pass that asks for this is enough to make the whole frame draw into an intermediate
    // texture; with none, the camera draws to the target itself.
    requiresIntermediateTexture = sampleColor;
  }
  void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
    auto builder = graph.AddRasterRenderPass(profilingName);
    // The output copies the description of the current colour and changes only the name, by which
    // the tests tell who wrote a texture.
    TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
    desc.name = profilingName + " out";
    TextureHandle out = graph.CreateTexture(desc);
    builder.UseTexture(frame.cameraColor, AccessFlags::Read);
    builder.SetRenderAttachment(out, 0, AccessFlags::Write);
    // The material is captured by value, so the function does not reach back into the pass when
    // the graph runs it.
    builder.SetRenderFunc([material = material](RasterCommands& commands) {
      commands.DrawProcedural(engine::Matrix4x4::identity(), material, 0, MeshTopology::Triangles, 3, 1, nullptr);
    });
    // This line chains the passes: it takes effect while recording, so the next pass recorded
    // reads this output. With Early before Late, Late reads "Early out".
    frame.cameraColor = out;
  }
  Material material{"Copy"};
};

class TwoPassFeature : public RenderFeature {
 public:
  // AddFeature calls this, and sampleColor is read here, so the flag must be set before the
  // feature is added; a later change would not reach the early pass.
  void Create() override {
    ++created;
    late = std::make_unique<CopyPass>("Late", RenderPassEvent::AfterRendering, false);
    early = std::make_unique<CopyPass>("Early", RenderPassEvent::BeforeRenderingPostProcessing, sampleColor);
  }
  void AddRenderPasses(FrameRenderer& renderer, const Camera& camera) override {
    cameras.push_back(&camera);
    // Late is enqueued first, so a result of Early before Late can only come from the events.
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
  // The first pass reads the intermediate texture because Early asked for one; the second already
  // reads the first one's output.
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
  // Neither pass asked for an intermediate texture here, so the first one reads the target's
  // colour.
  EXPECT_EQ(frame.passes[0].reads, std::vector<std::string>{FrameRenderer::TargetColorName});

  feature->isActive = false;
  EXPECT_TRUE(FrameRenderer::Render(*camera).enqueued.empty());
  // Switched on again before the removal, so that the empty frame below is due to the removal and
  // not to the flag.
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
    // The renderer gets plain pointers while the list keeps ownership, so the passes must stay in
    // it until the render is over.
    for (auto& pass : passes) renderer.EnqueuePass(pass.get());
  }
  void Dispose() override { ++disposed; }
  std::vector<std::unique_ptr<CopyPass>> passes;
  int disposed = 0;
};

TEST_F(FrameRendererTest, PassesRunByEventThenInTheOrderTheFeaturesEnqueuedThem) {
  // An event may lie between the named ones: 550 - 1 = 549 sorts just ahead of the post-processing
  // event.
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
  // "tap" at 549 comes before "hdr A" at 550 although it was enqueued after it. Within one event
  // the feature added first goes first, so each A stands before its B.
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
  // The renderer's list now holds the only reference, so finding the feature there shows that the
  // renderer shares ownership.
  feature.reset();
  auto kept = std::static_pointer_cast<ListFeature>(FrameRenderer::features().front());
  FrameRenderer::RemoveFeature(raw);
  // The second removal finds nothing and must not dispose again. The pointer is still valid,
  // because the reference held in this test keeps the object alive.
  FrameRenderer::RemoveFeature(raw);
  EXPECT_EQ(kept->disposed, 1);
  EXPECT_TRUE(FrameRenderer::Render(*camera).enqueued.empty());
}

// Records a pass of the given shape: how many textures it reads and binds, how many draws it
// makes (inside a profiling scope or not), and whether it publishes its output.
struct Shape {
  int reads = 1, attachments = 1, draws = 1;
  bool scoped = false, global = false, keep = true;
};

// The shape is read anew at each recording, so a test can reshape a pass between renders without
// replacing it. The camera colour is never replaced here, so these passes do not chain.
class ShapedPass : public RenderPass {
 public:
  explicit ShapedPass(std::string name) { profilingName = std::move(name); }
  void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
    auto builder = graph.AddRasterRenderPass(profilingName);
    // Only the first read is the camera colour; each further one is a fresh texture that no pass
    // has written.
    for (int i = 0; i < shape.reads; ++i)
      builder.UseTexture(i == 0 ? frame.cameraColor : graph.CreateTexture(frame.cameraColor, "spare"), AccessFlags::Read);
    // After the loop this is the last attachment made, and that is the one published below.
    // Publishing therefore needs a shape with at least one attachment.
    TextureHandle out;
    for (int i = 0; i < shape.attachments; ++i) {
      out = graph.CreateTexture(frame.cameraColor, profilingName + " target " + std::to_string(i));
      builder.SetRenderAttachment(out, i, AccessFlags::Write);
    }
    if (shape.global) builder.SetGlobalTextureAfterPass(out, 7);
    // Note the negation: a shape that is to be kept forbids culling, and any other leaves the
    // choice to the graph.
    builder.AllowPassCulling(!shape.keep);
    // Captures the pass itself, so the pass must be alive and its shape unchanged until the graph
    // has run the function.
    builder.SetRenderFunc([this](RasterCommands& commands) {
      if (shape.scoped) commands.BeginSample("scope of " + profilingName);
      // The index doubles as the shader pass, which makes the draws of one pass distinguishable in
      // the record.
      for (int i = 0; i < shape.draws; ++i)
        commands.DrawProcedural(engine::Matrix4x4::identity(), material, i, MeshTopology::Triangles, 3, 1, nullptr);
      if (shape.scoped) commands.EndSample();
    });
  }
  Shape shape;
  Material material{"Shaped"};
};

class ShapedFeature : public RenderFeature {
 public:
  void Create() override {}
  void AddRenderPasses(FrameRenderer& renderer, const Camera&) override {
    // The count lets a test leave out the later passes without destroying them; a count beyond the
    // list is cut off at its end.
    for (size_t i = 0; i < passes.size() && i < count; ++i) renderer.EnqueuePass(passes[i].get());
  }
  std::vector<std::unique_ptr<ShapedPass>> passes;
  size_t count = 0;
};

// What a test can compare of a recorded pass.
std::string Describe(const RecordedPass& pass) {
  // Unwritten reads, attachment sizes and keywords go in as numbers only, the other lists entry by
  // entry. An entry left over from an earlier render in any of them would change the text.
  std::string text = pass.name + (pass.culled ? " culled" : "") + " reads";
  for (const auto& r : pass.reads) text += " " + r;
  text += "; unwritten " + std::to_string(pass.unwrittenReads.size()) + "; targets";
  for (const auto& a : pass.colorAttachments) text += " " + a;
  text += "; sizes " + std::to_string(pass.colorAttachmentSizes.size()) + "; globals";
  for (const auto& [id, name] : pass.globalsAfterPass) text += " " + std::to_string(id) + "=" + name;
  text += "; scopes";
  for (const auto& scope : pass.profilingScopes) text += " " + scope;
  text += "; draws";
  for (const auto& draw : pass.draws)
    text += " " + draw.material + "/" + std::to_string(draw.shaderPass) + "[" + draw.profilingScope + "]" +
            std::to_string(draw.keywords.size());
  return text;
}

std::vector<std::string> Describe(const FrameRecord& frame) {
  std::vector<std::string> lines;
  for (const auto& e : frame.enqueued) lines.push_back("enqueued " + e.name);
  for (const auto& pass : frame.passes) lines.push_back(Describe(pass));
  lines.push_back("colour " + frame.cameraColor);
  return lines;
}

// Each render writes over the storage of the one before; a smaller frame after a larger one must
// read exactly as it does when it is the first.
TEST_F(FrameRendererTest, AFrameAfterALargerOneRecordsOnlyItself) {
  auto feature = std::make_shared<ShapedFeature>();
  for (const char* name : {"first", "second", "third"}) feature->passes.push_back(std::make_unique<ShapedPass>(name));
  FrameRenderer::AddFeature(feature);
  // Two passes: one with a single read, target and draw, the other without draws and open to
  // culling.
  auto shapeSmall = [&] {
    feature->count = 2;
    feature->passes[0]->shape = {1, 1, 1, false, false, true};
    feature->passes[1]->shape = {1, 1, 0, false, false, false};
  };
  // More of everything than the small frame: a third pass, three reads and targets instead of one,
  // four draws, and scopes and globals that the small one lacks. Leftovers in any of these would
  // show.
  auto shapeLarge = [&] {
    feature->count = 3;
    for (auto& pass : feature->passes) pass->shape = {3, 3, 4, true, true, true};
  };
  shapeSmall();
  // Turned into text at once, because the next render writes over the storage that the record may
  // rest on.
  const std::vector<std::string> alone = Describe(FrameRenderer::Render(*camera));
  // Two enqueued lines, two recorded ones and the colour make 5, so the pass that may be culled
  // still has its record.
  ASSERT_EQ(alone.size(), 5u);
  shapeLarge();
  const std::vector<std::string> large = Describe(FrameRenderer::Render(*camera));
  // Guards the test itself: if both frames read the same, the last comparison would prove nothing.
  EXPECT_NE(large, alone);
  shapeSmall();
  EXPECT_EQ(Describe(FrameRenderer::Render(*camera)), alone);

  // The frame's list of records too: one per render in a frame (the loop renders the camera
  // once), none left from a busier frame.
  engine::PlayerLoop::RunFrame(0.02f);
  const size_t perFrame = FrameRenderer::lastFrame().size();
  FrameRenderer::Render(*camera);
  FrameRenderer::Render(*camera);
  // Renders made outside the loop are added to the records of the frame that ran last.
  EXPECT_EQ(FrameRenderer::lastFrame().size(), perFrame + 2);
  feature->count = 0;
  engine::PlayerLoop::RunFrame(0.02f);
  // A new loop frame starts the list afresh, so the two extra records are gone.
  ASSERT_EQ(FrameRenderer::lastFrame().size(), perFrame);
  EXPECT_TRUE(FrameRenderer::lastFrame().back().passes.empty());
}

}  // namespace
