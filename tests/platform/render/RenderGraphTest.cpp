/*
 * Checks the render graph from declared textures and passes to the record left after execution. A
 * test creates or imports textures, builds passes that read and write them, then calls Execute,
 * which culls, runs the render functions and fills in the recorded passes. Handles carry more than
 * an index, so one from another graph is told apart. Render functions run inside Execute, so what
 * they capture by reference must still be alive then.
 */
#include "engine/render/RenderGraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ProfilingScope.h"

namespace {

using namespace engine::render;

// Sizes are passed through unchecked, so a test can ask for 0 or a negative size and see what the
// graph makes of it.
TextureDesc Named(std::string name, int width = 64, int height = 64) {
  TextureDesc desc;
  desc.width = width;
  desc.height = height;
  desc.name = std::move(name);
  return desc;
}

TEST(RenderGraphTest, TexturesAreSizedExplicitlyOrAsAShareOfTheCameraTarget) {
  RenderGraph graph(1920, 1080);
  TextureDesc quarter = Named("quarter", 0, 0);
  quarter.sizeMode = TextureSizeMode::Scale;
  quarter.scale = {0.25f, 0.25f};
  TextureDesc tiny = quarter;
  tiny.name = "tiny";
  // A share of 0.0001 gives 0.192 by 0.108 pixels, which must become 1 by 1 and not an empty
  // texture.
  tiny.scale = {0.0001f, 0.0001f};
  struct Case {
    TextureDesc desc;
    int width, height;
  };
  for (const Case& c : {Case{Named("photo", 7680, 4320), 7680, 4320}, Case{quarter, 480, 270}, Case{tiny, 1, 1},
                        Case{Named("empty", 0, -3), 1, 1}}) {
    TextureHandle handle = graph.CreateTexture(c.desc);
    TextureSize size = graph.GetTextureSize(handle);
    EXPECT_EQ(size.width, c.width) << c.desc.name;
    EXPECT_EQ(size.height, c.height) << c.desc.name;
  }
  // The copy takes over the source's description, including its size as a share of the target, so
  // it also comes out 480 wide. Only the name differs.
  TextureHandle copy = graph.CreateTexture(graph.CreateTexture(quarter), "copy");
  EXPECT_EQ(graph.GetTextureDesc(copy).name, "copy");
  EXPECT_EQ(graph.GetTextureSize(copy).width, 480);
}

TEST(RenderGraphTest, OnlyTheGraphThatMadeAHandleTakesItAsValid) {
  RenderGraph earlier;
  TextureHandle old = earlier.CreateTexture(Named("history"));
  RenderGraph graph;
  TextureHandle fresh = graph.CreateTexture(Named("fresh"));
  EXPECT_TRUE(graph.IsValid(fresh));
  // Same index, older frame: still "set", never valid here.
  EXPECT_EQ(old.index, fresh.index);
  // The handle's own check says only that it was set. The graph's check also asks where it came
  // from, which catches a handle kept from an earlier graph even though its index matches.
  EXPECT_TRUE(old.IsValid());
  EXPECT_FALSE(graph.IsValid(old));
  EXPECT_FALSE(graph.IsValid(TextureHandle{}));
  // Looking up a foreign handle yields a description without a name, not that of the local texture
  // at the same index.
  EXPECT_TRUE(graph.GetTextureDesc(old).name.empty());

  auto persistent = std::make_shared<RenderTexture>(128, 64, GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::None);
  persistent->name = "_WindshieldGrabTexture";
  persistent->enableRandomWrite = true;
  TextureHandle imported = graph.ImportTexture(persistent);
  EXPECT_TRUE(graph.IsValid(imported));
  EXPECT_EQ(graph.GetImported(imported), persistent);
  EXPECT_EQ(graph.GetTextureDesc(imported).width, 128);
  EXPECT_TRUE(graph.GetTextureDesc(imported).enableRandomWrite);
  // Importing a null texture gives an invalid handle instead of failing.
  EXPECT_FALSE(graph.IsValid(graph.ImportTexture(RenderTextureRef{})));
}

TEST(RenderGraphTest, PassesWhoseOutputNothingUsesAreCulledUnlessTheyMustStay) {
  RenderGraph graph;
  TextureHandle color = graph.ImportTexture(Named("camera"));
  TextureHandle history = graph.ImportTexture(std::make_shared<RenderTexture>(8, 8, GraphicsFormat::R8G8B8A8_UNorm,
                                                                            GraphicsFormat::None));
  std::vector<std::string> ran;
  // Returns the builder so that a caller can go on changing the pass that was just recorded.
  auto add = [&](const std::string& name, std::vector<TextureHandle> reads, TextureHandle write) {
    auto builder = graph.AddRasterRenderPass(name);
    for (const auto& r : reads) builder.UseTexture(r, AccessFlags::Read);
    builder.SetRenderAttachment(write, 0, AccessFlags::Write);
    // The name is captured by value because the parameter may refer to a temporary that is gone
    // when Execute runs the function.
    builder.SetRenderFunc([&ran, name](RasterCommands&) { ran.push_back(name); });
    return builder;
  };
  TextureHandle blurA = graph.CreateTexture(Named("blur A"));
  TextureHandle blurB = graph.CreateTexture(Named("blur B"));
  TextureHandle unused = graph.CreateTexture(Named("unused"));
  TextureHandle kept = graph.CreateTexture(Named("kept"));
  TextureHandle global = graph.CreateTexture(Named("global"));
  TextureHandle output = graph.CreateTexture(Named("output"));
  // Use is followed back from the results: composite writes the marked output and reads blur B,
  // blur makes that from blur A, and prefilter makes blur A. The history pass stays because its
  // target is imported, and the grab pass because its target becomes a global.
  add("prefilter", {color}, blurA);
  add("blur", {blurA}, blurB);
  add("nobody reads", {color}, unused);
  add("never cull", {color}, kept).AllowPassCulling(false);
  add("grab", {color}, global).SetGlobalTextureAfterPass(global, 7);
  add("history", {color}, history);
  add("composite", {color, blurB}, output);
  graph.MarkOutput(output);
  graph.Execute();

  EXPECT_EQ(ran, (std::vector<std::string>{"prefilter", "blur", "never cull", "grab", "history", "composite"}));
  std::vector<std::string> culled;
  for (const auto& pass : graph.passes())
    if (pass.culled) culled.push_back(pass.name);
  EXPECT_EQ(culled, std::vector<std::string>{"nobody reads"});
  // A culled pass keeps its place in the list, so the grab pass is still at index 4, after "nobody
  // reads" at 2.
  EXPECT_EQ(graph.passes()[4].globalsAfterPass, (std::vector<std::pair<int, std::string>>{{7, "global"}}));
}

TEST(RenderGraphTest, AReadOfATextureNobodyWroteIsRecordedAsSuch) {
  RenderGraph earlier;
  TextureHandle stale = earlier.CreateTexture(Named("last frame"));
  RenderGraph graph;
  TextureHandle camera = graph.ImportTexture(Named("camera"));
  TextureHandle blank = graph.CreateTexture(Named("blank"));
  TextureHandle written = graph.CreateTexture(Named("written"));
  auto first = graph.AddRasterRenderPass("first");
  first.UseTexture(camera, AccessFlags::Read);
  first.UseTexture(blank, AccessFlags::Read);
  first.SetRenderAttachment(written, 0, AccessFlags::Write);
  auto second = graph.AddRasterRenderPass("second");
  second.UseTexture(written, AccessFlags::Read);
  second.UseTexture(stale, AccessFlags::Read);
  second.SetRenderAttachment(camera, 0, AccessFlags::Write);
  graph.Execute();
  // The camera texture was imported, so reading it before any pass writes it is not reported.
  EXPECT_EQ(graph.passes()[0].unwrittenReads, std::vector<std::string>{"blank"});
  // The texture written by the first pass counts as written here. The stale handle is reported
  // under its own name, although this graph did not make it.
  EXPECT_EQ(graph.passes()[1].unwrittenReads, std::vector<std::string>{"last frame"});
}

TEST(RenderGraphTest, DrawsRecordTheirMeshInstancesValuesAndInnermostProfilingScope) {
  RenderGraph graph;
  // The pass writes to an imported texture, which keeps it from being culled, so its function
  // runs.
  TextureHandle color = graph.ImportTexture(Named("camera"));
  Mesh quad;
  quad.name = "Drop";
  const std::vector<engine::Vector3> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  quad.SetVertices(corners);
  Material drops("Rain Drops");
  ProfilingSampler outer("Rain Drops"), inner("Decay");
  MaterialPropertyBlock block;
  const int strength = Material::PropertyToID("_Strength");
  auto builder = graph.AddRasterRenderPass("RainDropsNormalMap");
  builder.SetRenderAttachment(color, 0, AccessFlags::Write);
  builder.SetRenderFunc([&](RasterCommands& commands) {
    ProfilingScope<RasterCommands> scope(commands, outer);
    {
      ProfilingScope<RasterCommands> decay(commands, inner);
      block.SetFloat(strength, 0.25f);
      commands.DrawProcedural(engine::Matrix4x4::identity(), drops, 0, MeshTopology::Triangles, 3, 1, &block);
    }
    // The same block is changed between draws. The first draw must still show 0.25 afterwards, so
    // a draw has to record the values as they are at the call.
    block.SetFloat(strength, 1);
    commands.DrawMeshInstanced(quad, 0, drops, 1, std::vector<engine::Matrix4x4>(5, engine::Matrix4x4::identity()),
                               &block);
    // An empty instance list records no draw, which is why two draws are expected from three
    // calls.
    commands.DrawMeshInstanced(quad, 0, drops, 1, {}, &block);
  });
  graph.Execute();

  const RecordedPass& pass = graph.passes()[0];
  EXPECT_EQ(pass.profilingScopes, (std::vector<std::string>{"Rain Drops", "Decay"}));
  ASSERT_EQ(pass.draws.size(), 2u);
  EXPECT_EQ(pass.draws[0].profilingScope, "Decay");
  EXPECT_FLOAT_EQ(*pass.draws[0].properties.GetFloat(strength), 0.25f);
  // The inner scope closed before this draw, so it falls back to the outer one.
  EXPECT_EQ(pass.draws[1].profilingScope, "Rain Drops");
  EXPECT_EQ(pass.draws[1].mesh, "Drop");
  EXPECT_EQ(pass.draws[1].instanceCount, 5);
  // Vertices are counted per instance: 4 for the mesh, not 4 * 5 = 20.
  EXPECT_EQ(pass.draws[1].vertexCount, 4);
  EXPECT_FLOAT_EQ(*pass.draws[1].properties.GetFloat(strength), 1);
}

}  // namespace
