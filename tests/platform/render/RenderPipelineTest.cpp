/*
 * Checks how the pipeline picks a renderer for a camera, fills in the camera's data and orders a
 * frame. Probe features installed on a renderer log the camera that asked them and keep a copy of
 * its data. Cameras are rendered singly with Render, through a render request, or by stepping the
 * harness for a whole frame. Tests that render more than once clear the log in between, so each
 * check sees one step.
 */
#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderPipelineManager.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

// Writes what it was asked into a shared log, and keeps the camera data it saw.
class ProbeFeature : public RenderFeature {
 public:
  ProbeFeature(std::string featureName, std::vector<std::string>& log) : log_(log) { name = std::move(featureName); }
  void Create() override {}
  // Called when a camera renders with the renderer that holds this feature; it adds no passes and
  // only records the call.
  void AddRenderPasses(FrameRenderer& renderer, const Camera& camera) override {
    log_.push_back(name + " " + camera.name());
    seen.push_back(renderer.cameraData());
  }
  std::vector<CameraData> seen;

 private:
  std::vector<std::string>& log_;
};

class RenderPipelineTest : public test::EngineTest {
 protected:
  Camera* MakeCamera(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
  std::vector<std::string> log;
};

TEST_F(RenderPipelineTest, EachCameraAsksOnlyTheFeaturesOfItsRenderer) {
  auto asset = RenderPipelineAsset::current();
  // The starting asset already has one renderer at index 0, so this one gets index 1.
  asset->rendererDataList.push_back(std::make_shared<RendererData>("Reflections"));
  auto main = std::make_shared<ProbeFeature>("main", log);
  auto reflections = std::make_shared<ProbeFeature>("reflections", log);
  FrameRenderer::AddFeature(main);
  FrameRenderer::AddFeature(reflections, 1);
  // No renderer exists at index 7, so this feature is accepted but must not show up in the log.
  FrameRenderer::AddFeature(std::make_shared<ProbeFeature>("nowhere", log), 7);
  EXPECT_EQ(asset->IndexOf(asset->GetRenderer(1)), 1);
  EXPECT_EQ(asset->GetRenderer(2), nullptr);

  struct Case {
    int index;
    std::string asked;
    int resolved;
  };
  // An index of -1 asks for the default, which is 0 here. An index past the end, such as 5, falls
  // back to 0 as well.
  for (const Case& c : {Case{-1, "main", 0}, Case{1, "reflections", 1}, Case{5, "main", 0}}) {
    SCOPED_TRACE(c.index);
    Camera* camera = MakeCamera("cam");
    camera->gameObject()->AddComponent<PipelineCameraData>()->SetRenderer(c.index);
    log.clear();
    FrameRecord frame = camera->Render();
    EXPECT_EQ(log, std::vector<std::string>{c.asked + " cam"});
    EXPECT_EQ(frame.cameraData.rendererIndex, c.resolved);
    engine::Object::DestroyImmediate(camera->gameObject());
  }

  // The default index moves every camera that asks for the default.
  asset->defaultRendererIndex = 1;
  log.clear();
  // This camera has no pipeline data component and so uses the default renderer, now index 1.
  MakeCamera("plain")->Render();
  EXPECT_EQ(log, std::vector<std::string>{"reflections plain"});
}

TEST_F(RenderPipelineTest, FeaturesSeeTheCameraKindAndItsPipelineData) {
  auto probe = std::make_shared<ProbeFeature>("probe", log);
  FrameRenderer::AddFeature(probe);
  RenderPipelineAsset::current()->SetRenderScale(0.5f);
  RenderPipelineAsset::current()->SetMsaaSampleCount(4);
  // The odd width is chosen for its rounding: 1921 * 0.5 = 960.5 lies exactly between two sizes
  // and must give 960, the even one. Rounding halves up would give 961.
  Camera::SetScreenSize(1921, 1080);

  // Without a pipeline data component the camera gets the defaults: a base camera with
  // post-processing on.
  Camera* game = MakeCamera("game");
  const CameraData gameData = game->Render().cameraData;
  EXPECT_EQ(gameData.cameraType, CameraType::Game);
  EXPECT_EQ(gameData.renderType, CameraRenderType::Base);
  EXPECT_TRUE(gameData.postProcessEnabled);
  EXPECT_FALSE(gameData.isRenderingOffscreenDepth);
  // Screen-sized images follow the render scale, halves to even.
  EXPECT_EQ(gameData.cameraTargetDescriptor.width, 960);
  EXPECT_EQ(gameData.cameraTargetDescriptor.height, 540);
  EXPECT_EQ(gameData.cameraTargetDescriptor.msaaSamples, 4);

  Camera* overlay = MakeCamera("overlay");
  auto* extra = overlay->gameObject()->AddComponent<PipelineCameraData>();
  extra->renderType = CameraRenderType::Overlay;
  extra->renderPostProcessing = false;
  extra->antialiasing = AntialiasingMode::SubpixelMorphologicalAntiAliasing;
  extra->requiresDepthTexture = true;
  // The camera's own switch overrides the asset's 4 samples, so the target has 1.
  overlay->allowMSAA = false;
  const CameraData overlayData = overlay->Render().cameraData;
  EXPECT_EQ(overlayData.renderType, CameraRenderType::Overlay);
  EXPECT_FALSE(overlayData.postProcessEnabled);
  EXPECT_EQ(overlayData.antialiasing, AntialiasingMode::SubpixelMorphologicalAntiAliasing);
  EXPECT_TRUE(overlayData.requiresDepthTexture);
  EXPECT_EQ(overlayData.cameraTargetDescriptor.msaaSamples, 1);

  // A reflection camera into a texture: the texture's size and samples, no render scale.
  Camera* reflection = MakeCamera("reflection");
  reflection->cameraType = CameraType::Reflection;
  auto cube = std::make_shared<RenderTexture>(256, 256, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::None);
  reflection->SetTargetTexture(cube);
  const CameraData reflectionData = reflection->Render().cameraData;
  EXPECT_EQ(reflectionData.cameraType, CameraType::Reflection);
  EXPECT_EQ(reflectionData.targetTexture, cube);
  EXPECT_EQ(reflectionData.cameraTargetDescriptor.width, 256);
  EXPECT_EQ(reflectionData.cameraTargetDescriptor.msaaSamples, 1);
  EXPECT_FLOAT_EQ(reflectionData.renderScale, 1);

  Camera* shadow = MakeCamera("shadow");
  shadow->SetTargetTexture(
      std::make_shared<RenderTexture>(512, 512, GraphicsFormat::None, GraphicsFormat::D32_SFloat_S8_UInt));
  EXPECT_TRUE(shadow->Render().cameraData.isRenderingOffscreenDepth);
  // One entry for each of the four cameras rendered above.
  EXPECT_EQ(probe->seen.size(), 4u);
}

TEST_F(RenderPipelineTest, AFrameRendersEnabledCamerasByDepthBetweenTheirNotifications) {
  FrameRenderer::AddFeature(std::make_shared<ProbeFeature>("feature", log));
  Camera* near = MakeCamera("near");
  Camera* first = MakeCamera("first");
  Camera* off = MakeCamera("off");
  // The depths run against the order of creation, so the log shows that the lower depth goes
  // first: -1 before 1.
  near->depth = 1;
  first->depth = -1;
  off->SetEnabled(false);
  RenderPipelineManager::onBeforeRender.AddHandler([this] { log.push_back("before render"); });
  RenderPipelineManager::beginCameraRendering.AddHandler([this](const Camera& c) { log.push_back("begin " + c.name()); });
  RenderPipelineManager::endCameraRendering.AddHandler([this](const Camera& c) { log.push_back("end " + c.name()); });

  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"before render", "begin first", "feature first", "end first", "begin near",
                                           "feature near", "end near"}));
  ASSERT_EQ(FrameRenderer::lastFrame().size(), 2u);
  EXPECT_EQ(FrameRenderer::lastFrame()[1].cameraData.camera, near);

  // A camera kept off renders only when asked to; that render joins the frame's records.
  log.clear();
  // A direct Render works on a disabled camera and sends its begin and end events, but not the
  // "before render" event of a whole frame.
  off->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"begin off", "feature off", "end off"}));
  ASSERT_EQ(FrameRenderer::lastFrame().size(), 3u);
  EXPECT_EQ(FrameRenderer::lastFrame()[2].cameraData.camera, off);
  harness.Step();
  // A new frame starts a new list, so the extra record from the direct render is gone and the two
  // enabled cameras remain.
  EXPECT_EQ(FrameRenderer::lastFrame().size(), 2u);
}

TEST_F(RenderPipelineTest, ARenderRequestDrawsIntoItsDestinationAndGivesTheCameraItsTargetBack) {
  Camera* camera = MakeCamera("photo");
  auto own = std::make_shared<RenderTexture>(64, 32, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::None);
  // The camera already has a target of its own, so the test can tell putting it back from merely
  // clearing it.
  camera->SetTargetTexture(own);
  SingleCameraRequest request{std::make_shared<RenderTexture>(7680, 4320, GraphicsFormat::R8G8B8A8_SRGB,
                                                              GraphicsFormat::D24_UNorm_S8_UInt)};
  ASSERT_TRUE(RenderPipeline::SupportsRenderRequest(*camera, request));
  auto frame = RenderPipeline::SubmitRenderRequest(*camera, request);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->cameraData.targetTexture, request.destination);
  // The frame is sized by the request's destination, not by the camera's own 64 by 32 texture.
  EXPECT_EQ(frame->cameraData.cameraTargetDescriptor.width, 7680);
  EXPECT_EQ(camera->targetTexture(), own);

  // A request without a destination returns no frame.
  EXPECT_FALSE(RenderPipeline::SubmitRenderRequest(*camera, SingleCameraRequest{}));
  // Taking the asset away removes support even for the request that worked above, and the sample
  // count falls back to 1.
  RenderPipelineAsset::SetDefaultAsset(nullptr);
  EXPECT_FALSE(RenderPipeline::SupportsRenderRequest(*camera, request));
  EXPECT_EQ(RenderPipeline::msaaSampleCount(), 1);
}

TEST_F(RenderPipelineTest, ChangingTheActiveAssetTellsListenersTheOldAndTheNew) {
  std::vector<std::pair<std::string, std::string>> changes;
  RenderPipelineAsset::activeRenderPipelineAssetChanged.AddHandler(
      [&](RenderPipelineAsset* previous, RenderPipelineAsset* next) {
        // Either side can be null when no asset is set, so both are checked before their names are
        // read.
        changes.emplace_back(previous ? previous->name : "none", next ? next->name : "none");
      });
  auto photo = std::make_shared<RenderPipelineAsset>("Photo");
  // Three is not kept as a sample count; it is lowered to 2.
  photo->SetMsaaSampleCount(3);
  EXPECT_EQ(photo->msaaSampleCount(), 2);
  RenderPipelineAsset::SetDefaultAsset(photo);
  // Setting the asset that is already active must not notify, so three calls give two changes.
  RenderPipelineAsset::SetDefaultAsset(photo);
  RenderPipelineAsset::SetDefaultAsset(nullptr);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"Pipeline", "Photo"}, {"Photo", "none"}}));
}

}  // namespace
