/*
 * Tests the GPU side of the engine through what it records: command buffers, compute dispatches,
 * buffer uploads, read-backs and camera renders. Executed commands land in one static list in the
 * order they ran, and the tests read names, indices and sizes from it. Read-backs go on over
 * several frames, so harness steps decide when they finish. The static switches for latency,
 * failure and stalling imitate a slow or failing device. A second fixture adds a camera for
 * projections, cube faces and attached buffers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

class GpuWorkTest : public test::EngineTest {
 protected:
  // The default size of 4 by 2 at four bytes a pixel makes 32 bytes, which the read-back test
  // relies on.
  static RenderTextureRef Texture(std::string name, int width = 4, int height = 2) {
    auto texture = std::make_shared<RenderTexture>(width, height, GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::None);
    texture->name = std::move(name);
    return texture;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> names;
    // A command without a name, such as a change of render target, is told apart by its
    // destination.
    for (const auto& c : Graphics::executed()) names.push_back(c.name.empty() ? c.destination.Describe() : c.name);
    return names;
  }
};

TEST_F(GpuWorkTest, PooledCommandBuffersComeBackClearedAndAreHandedOutOnce) {
  CommandBufferRef first = CommandBufferPool::Get("Cube Blur");
  first->Blit(Texture("a"), Texture("b"));
  CommandBufferPool::Release(first);
  // The second release must be ignored; a buffer pooled twice would later be handed to two users
  // at once.
  CommandBufferPool::Release(first);
  EXPECT_EQ(CommandBufferPool::available(), 1);
  CommandBufferRef again = CommandBufferPool::Get("Cube Copy");
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->name, "Cube Copy");
  EXPECT_TRUE(again->commands().empty());
  // The first buffer is still in use, so the pool has to supply another one.
  EXPECT_NE(CommandBufferPool::Get(), first);
}

TEST_F(GpuWorkTest, ExecutedBuffersRunInOrderAndLeaveGlobalsAndMipsBehind) {
  auto cube = Texture("Probe Cube", 64, 64);
  cube->dimension = TextureDimension::Cube;
  cube->useMipMap = true;
  // With automatic mips off, the one generation counted below can only come from the GenerateMips
  // command.
  cube->autoGenerateMips = false;
  auto array = Texture("Faces");
  Shader::Add("Hidden/CubeCopy");
  MaterialRef copy = Material::CreateHidden("Hidden/CubeCopy");
  const int level = Material::PropertyToID("_Level");
  const int grab = Material::PropertyToID("_GrabTexture");

  CommandBuffer buffer("Probe");
  buffer.SetRenderTarget(cube, 2, static_cast<int>(CubemapFace::NegativeY));
  buffer.SetGlobalVector(level, {3, 0, 0, 0});
  buffer.SetGlobalTexture(grab, array);
  buffer.CopyTexture(array, 3, 0, cube, static_cast<int>(CubemapFace::NegativeY), 0);
  buffer.Blit(array, cube, copy.get(), 1);
  buffer.GenerateMips(cube);
  Graphics::ExecuteCommandBuffer(buffer);

  const auto& done = Graphics::executed();
  // Each of the six calls leaves exactly one command, so the indices below follow the order of the
  // calls.
  ASSERT_EQ(done.size(), 6u);
  EXPECT_EQ(done[0].kind, GpuCommand::Kind::SetRenderTarget);
  // Cube faces count +x, -x, +y, -y from 0, so NegativeY is element 3.
  EXPECT_EQ(done[0].element, 3);
  EXPECT_EQ(done[0].mip, 2);
  EXPECT_EQ(done[3].sourceElement, 3);
  EXPECT_EQ(done[4].shader, "Hidden/CubeCopy");
  EXPECT_EQ(done[4].shaderPass, 1);
  // Globals set by a buffer outlive its execution and can be read from the shader state
  // afterwards.
  EXPECT_EQ(Shader::GetGlobalVector(level).x, 3);
  EXPECT_EQ(Shader::GetGlobalTexture(grab), array);
  EXPECT_EQ(cube->generatedMips(), 1);
  // 64, 32, 16, 8, 4, 2, 1: seven levels down to a single pixel.
  EXPECT_EQ(cube->mipmapCount(), 7);
}

TEST_F(GpuWorkTest, ComputeDispatchesRecordKernelGroupsAndDeclaredKeywordsOnly) {
  ComputeShader rain("WindshieldRain", {"CSInit", "CSUpdatePhysics"}, {"USE_WIPERS"});
  auto droplets = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 64, 20);
  const int kernel = rain.FindKernel("CSUpdatePhysics");
  EXPECT_EQ(kernel, 1);
  EXPECT_EQ(rain.FindKernel("CSToTexture"), -1);
  EXPECT_TRUE(log().Contains("Kernel 'CSToTexture' not found"));
  const int dropletsId = Material::PropertyToID("_Droplets");
  rain.SetBuffer(kernel, dropletsId, droplets);
  // Only kernels 0 and 1 exist; binding to 9 must not disturb the binding just made for kernel 1.
  rain.SetBuffer(9, dropletsId, droplets);
  rain.SetInts(Material::PropertyToID("_Grid"), {256, 128});
  rain.EnableKeyword(rain.keywordSpace().FindKeyword("USE_WIPERS"));
  // A keyword the shader does not declare can be asked for, but it must not appear in the dispatch
  // below.
  rain.EnableKeyword(rain.keywordSpace().FindKeyword("NOT_DECLARED"));

  ComputeShaderRef copy = rain.Instantiate();
  // The copy takes over the buffers bound so far but has its own values: the drag set on it leaves
  // the original at 0.
  copy->SetFloat(Material::PropertyToID("_Drag"), 0.2f);
  EXPECT_EQ(rain.GetFloat(Material::PropertyToID("_Drag")), 0);
  EXPECT_EQ(copy->GetBuffer(kernel, dropletsId), droplets);
  // Buffers are bound per kernel, so kernel 0 has none.
  EXPECT_EQ(rain.GetBuffer(0, dropletsId), nullptr);

  rain.Dispatch(kernel, 32, 16, 0);
  ASSERT_EQ(Graphics::executed().size(), 1u);
  const GpuCommand& dispatch = Graphics::executed()[0];
  EXPECT_EQ(dispatch.name, "CSUpdatePhysics");
  EXPECT_EQ(dispatch.groupsX, 32);
  EXPECT_EQ(dispatch.groupsY, 16);
  // Zero groups were asked for along z, and the record has 1.
  EXPECT_EQ(dispatch.groupsZ, 1);
  EXPECT_EQ(dispatch.keywords, std::vector<std::string>{"USE_WIPERS"});
}

TEST_F(GpuWorkTest, GraphicsBuffersTakeOnlyUploadsThatFit) {
  // Five floats make 20 bytes, the stride the buffers below are created with.
  struct Droplet {
    float x, y, vx, vy, size;
  };
  GraphicsBuffer buffer(GraphicsBuffer::Target::Structured, 2, sizeof(Droplet));
  // One element goes into a buffer for two; the second stays zero.
  buffer.SetData(std::vector<Droplet>{{1, 2, 3, 4, 5}});
  EXPECT_EQ(buffer.uploads(), 1);
  EXPECT_EQ(buffer.GetData<Droplet>()[0].size, 5);
  EXPECT_EQ(buffer.GetData<Droplet>()[1].size, 0);

  struct Case {
    const char* what;
    std::function<void(GraphicsBuffer&)> upload;
  };
  // Each target has room for two elements of 20 bytes. Three elements are too many; two floats
  // would fit by size but have a stride of 4; a released buffer takes nothing.
  for (const Case& c : {Case{"too many", [](GraphicsBuffer& b) { b.SetData(std::vector<Droplet>(3)); }},
                        Case{"other stride", [](GraphicsBuffer& b) { b.SetData(std::vector<float>(2)); }},
                        Case{"released", [](GraphicsBuffer& b) {
                               b.Release();
                               b.SetData(std::vector<Droplet>(1));
                             }}}) {
    GraphicsBuffer target(GraphicsBuffer::Target::Structured, 2, sizeof(Droplet));
    c.upload(target);
    EXPECT_EQ(target.uploads(), 0) << c.what;
  }
  // 2^20 elements of 4096 bytes are 2^32 bytes, a size that would wrap to 0 in 32 bits; the buffer
  // comes out invalid instead.
  EXPECT_FALSE(GraphicsBuffer(GraphicsBuffer::Target::Raw, 1 << 20, 4096).IsValid());
}

TEST_F(GpuWorkTest, ReadBacksFinishFramesLaterWithWhatTheTextureHeldWhenAsked) {
  auto photo = Texture("Photo", 2, 1);
  photo->pixelData() = {10, 20, 30, 255, 40, 50, 60, 255};
  AsyncGPUReadbackRequest request = AsyncGPUReadback::Request(photo);
  // Written after the request, so 99 must not show up: the result holds the 10 from the time of
  // asking.
  photo->pixelData()[0] = 99;
  EXPECT_FALSE(request.done());
  EXPECT_TRUE(request.GetData().empty());
  harness.Step();
  ASSERT_TRUE(request.done());
  EXPECT_FALSE(request.hasError());
  EXPECT_EQ(request.GetData(), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));

  AsyncGPUReadback::SetLatencyFrames(3);
  AsyncGPUReadbackRequest slow = AsyncGPUReadback::Request(Texture("Undrawn", 2, 2));
  // With a latency of 3 the request is still open after two frames and done after the third.
  harness.StepFrames(2);
  EXPECT_FALSE(slow.done());
  harness.Step();
  ASSERT_TRUE(slow.done());
  // 2 by 2 pixels at four bytes each; a texture nobody drew to reads as zeros.
  EXPECT_EQ(slow.GetData(), std::vector<std::uint8_t>(16, 0));
}

TEST_F(GpuWorkTest, ReadBacksFailOrStallAsTheDeviceMakesThem) {
  auto photo = Texture("Photo");
  // Only the next request fails; the one after it, for the same texture, succeeds.
  AsyncGPUReadback::FailNextRequests(1);
  AsyncGPUReadbackRequest failing = AsyncGPUReadback::Request(photo);
  AsyncGPUReadbackRequest fine = AsyncGPUReadback::Request(photo);
  harness.Step();
  EXPECT_TRUE(failing.done());
  EXPECT_TRUE(failing.hasError());
  EXPECT_TRUE(failing.GetData().empty());
  EXPECT_FALSE(fine.hasError());

  auto released = Texture("Gone");
  released->Release();
  struct Case {
    const char* what;
    AsyncGPUReadbackRequest request;
  };
  // These requests report their error at once, with no step in between. The photo has no mip
  // chain, so level 1 is already beyond it.
  for (const Case& c : {Case{"no texture", AsyncGPUReadback::Request(nullptr)},
                        Case{"released", AsyncGPUReadback::Request(released)},
                        Case{"mip beyond the chain", AsyncGPUReadback::Request(photo, 1)},
                        Case{"never requested", AsyncGPUReadbackRequest{}}}) {
    EXPECT_TRUE(c.request.hasError()) << c.what;
    EXPECT_TRUE(c.request.GetData().empty()) << c.what;
  }

  AsyncGPUReadback::SetStalled(true);
  AsyncGPUReadbackRequest stalled = AsyncGPUReadback::Request(photo);
  AsyncGPUReadbackRequest waited = AsyncGPUReadback::Request(photo);
  harness.StepFrames(5);
  EXPECT_FALSE(stalled.done());
  // Waiting completes this request even while the device is stalled, where five frames did not
  // finish the other.
  waited.WaitForCompletion();
  EXPECT_TRUE(waited.done());
  EXPECT_EQ(waited.GetData().size(), 32u);
  AsyncGPUReadback::SetStalled(false);
  // Once the stall is lifted, a single step finishes the request that was held up.
  harness.Step();
  EXPECT_TRUE(stalled.done());
}

TEST_F(GpuWorkTest, ReadPixelsCopiesTheActiveTextureAndSkipsWhatLiesOutside) {
  auto source = Texture("Target", 2, 2);
  // Four pixels filled with 1 to 4, row by row: (1, 0) holds 2 and (1, 1) holds 4.
  source->pixelData() = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
  RenderTexture::SetActive(source);
  Texture2D image(2, 2);
  // The rectangle starts at x 1 and is 5 wide, but only column 1 exists in the source. It lands in
  // column 0 of the image, and column 1 keeps its zeros.
  image.ReadPixels(engine::Rect(1, 0, 5, 2), 0, 0);
  EXPECT_EQ(image.GetPixel32(0, 0).r, 2);
  EXPECT_EQ(image.GetPixel32(0, 1).r, 4);
  EXPECT_EQ(image.GetPixel32(1, 0).r, 0);
  // Such edges are far outside the range of int. Nothing is compared afterwards; the call only has
  // to return.
  image.ReadPixels(engine::Rect(-1e30f, 0, 1e30f, 1), 0, 0);

  RenderTexture::SetActive(Texture("Undrawn", 2, 2));
  // The undrawn texture counts as zeros, which are copied over what the image held.
  image.ReadPixels(engine::Rect(0, 0, 2, 2), 0, 0);
  EXPECT_EQ(image.GetPixel32(0, 0).r, 0);
}

class CameraGpuTest : public GpuWorkTest {
 protected:
  void SetUp() override {
    GpuWorkTest::SetUp();
    camera = engine::GameObject::Create("Mirror")->AddComponent<Camera>();
  }
  Camera* camera = nullptr;
};

TEST_F(CameraGpuTest, AnObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 1000;
  const engine::Matrix4x4 plain = camera->projectionMatrix();
  // Near point on the view axis (the view looks down -z) lands on the near side of clip space.
  engine::Vector4 near = plain * engine::Vector4(0, 0, -0.3f, 1);
  // The near plane maps to -1 in clip space here, not to 0, and the oblique matrix has to keep to
  // that.
  EXPECT_NEAR(near.z / near.w, -1, 1e-4f);

  // A plane 5 m ahead facing the camera: points on it become the new near plane.
  const engine::Vector4 plane(0, 0, -1, -5);
  // The plane reads -z - 5 = 0 and so holds at z = -5, the depth of both points below; the second
  // lies off the axis, to show that the whole plane is mapped.
  const engine::Matrix4x4 oblique = camera->CalculateObliqueMatrix(plane);
  for (engine::Vector4 p : {engine::Vector4(0, 0, -5, 1), engine::Vector4(1, 0.5f, -5, 1)}) {
    engine::Vector4 clip = oblique * p;
    EXPECT_NEAR(clip.z / clip.w, -1, 1e-3f);
  }
  // x and y are untouched.
  EXPECT_EQ(oblique.GetRow(0), plain.GetRow(0));
  EXPECT_EQ(oblique.GetRow(1), plain.GetRow(1));
}

TEST_F(CameraGpuTest, CubeRendersDrawTheMaskedFacesAndAttachedBuffersRunEachRender) {
  std::vector<int> faces;
  // The handler runs once per camera render and pushes a running number, so the list gives only
  // the count of renders; the face numbers come from the frame records.
  RenderPipelineManager::beginCameraRendering.AddHandler(
      [&](const Camera&) { faces.push_back(static_cast<int>(faces.size())); });
  auto cube = Texture("Probe", 32, 32);
  // Refused while the texture is still two-dimensional; the same call works once its dimension is
  // Cube.
  EXPECT_FALSE(camera->RenderToCubemap(cube));
  cube->dimension = TextureDimension::Cube;
  // Bits 0, 2 and 5 of the mask are set, so three of the six faces are rendered, in rising order.
  ASSERT_TRUE(camera->RenderToCubemap(cube, 0b100101));
  ASSERT_EQ(faces.size(), 3u);
  std::vector<int> rendered;
  for (const auto& frame : FrameRenderer::lastFrame()) rendered.push_back(frame.cameraData.cubemapFace);
  EXPECT_EQ(rendered, (std::vector<int>{0, 2, 5}));
  // The cube was only a target for the time of the call; the camera is left without one, as
  // before.
  EXPECT_EQ(camera->targetTexture(), nullptr);

  auto late = std::make_shared<CommandBuffer>("late");
  auto early = std::make_shared<CommandBuffer>("early");
  late->SetRenderTarget(Texture("late target"));
  early->SetRenderTarget(Texture("early target"));
  // Attached in the reverse of the running order, so that "early" before "late" can only come from
  // the camera events.
  camera->AddCommandBuffer(CameraEvent::AfterImageEffects, late);
  camera->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, early);
  // Drops what ran before, so the list checked below holds the commands of this render alone.
  Graphics::ClearExecuted();
  FrameRecord frame = camera->Render();
  EXPECT_EQ(frame.commandBuffers, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"early target", "late target"}));
  camera->RemoveCommandBuffer(CameraEvent::BeforeForwardAlpha, early);
  // Attached buffers are not used up by a render: "late" runs again, and only the removed one is
  // missing.
  EXPECT_EQ(camera->Render().commandBuffers, std::vector<std::string>{"late"});
}

}  // namespace
