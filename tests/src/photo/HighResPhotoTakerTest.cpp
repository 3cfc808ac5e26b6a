/*
 * Takes photos of a tiny scene with HighResPhotoTaker and checks the saved file, the settings
 * raised for the shot and their return. A shot starts with CaptureHighResPhoto, moves on as the
 * harness steps frames and is over when IsCapturing turns false. Quality, time, physics, jobs and
 * read-back are controlled through global state, so tests choose the starting values, stall or
 * break one stage, and then look at what was restored. Several checks run before the first step on
 * purpose, to show what happens within the press itself.
 */
#include "photo/HighResPhotoTaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drone/RecordMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/OnDemandRendering.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/StreamingController.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "photo/PhotoCaptureOverlay.h"
#include "support/EngineTest.h"
#include "support/ImageDecode.h"

using namespace Corvane::Drone::PostFX;

namespace {

using engine::GameObject;
using engine::render::QualitySettings;

// Notes what the shot's settings are when the drone's anti-aliasing is switched back, the very
// last restore of a shot.
class ProbeAntiAliasing : public engine::MonoBehaviour, public PhotoAntiAliasing {
 public:
  // Keeps the camera so a test can check that the shot passes the one it photographs with.
  void BeginPhoto(engine::render::Camera* camera) override { began = camera; }
  void EndPhoto() override {
    ended = true;
    // Read during the call, because once the shot is over everything is restored and the order can
    // no longer be seen.
    qualityAtEnd = QualitySettings::GetQualityLevel();
    renderersAtEnd = QualitySettings::streamingMipmapsRenderersPerFrame();
  }
  engine::render::Camera* began = nullptr;
  bool ended = false;
  // No quality level is -1, so the value shows that EndPhoto did not run.
  int qualityAtEnd = -1;
  int renderersAtEnd = -1;
};

// With the error code a folder that cannot be opened gives an empty list instead of an exception.
// The order of the result is unspecified, so tests use the count or the only entry.
std::vector<std::filesystem::path> Photos() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(engine::DataPaths::DataDir(), error))
    if (entry.path().extension() == ".jpg" || entry.path().extension() == ".png") found.push_back(entry.path());
  return found;
}

// The shot's render has been resolved into the texture it is read from.
bool Rendered() {
  // The executed commands pile up across shots. Graphics::ClearExecuted has to run before a new
  // shot, or the blit of an earlier one makes this true at once.
  for (const auto& command : engine::render::Graphics::executed())
    if (command.kind == engine::render::GpuCommand::Kind::Blit && command.destination.texture &&
        command.destination.texture->name == "Photo Resolve")
      return true;
  return false;
}

// Gives an empty vector when the file cannot be opened.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HighResPhotoTakerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The small screen makes an x1 photo 48 x 32 pixels, cheap enough to compare pixel by pixel.
    engine::Screen::SetResolution(48, 32);
    engine::render::Camera::SetScreenSize(48, 32);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::render::Camera>();
    camera->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    // A red box in front of the lens, so the photo holds more than sky.
    GameObject* box = GameObject::Create("Box");
    // The box has sides of 2 and is centred at depth 5, so it spans depths 4 to 6.
    box->transform()->SetPosition({0, 0, 5});
    box->AddComponent<engine::render::MeshFilter>()->sharedMesh =
        std::make_shared<engine::render::Mesh>(engine::render::PrimitiveMeshes::Box({2, 2, 2}, {0, 0, 0}, 1));
    auto material = std::make_shared<engine::render::Material>("Red");
    material->SetColor(engine::render::Material::PropertyToID("_BaseColor"), engine::Color::red());
    box->AddComponent<engine::render::Renderer>()->sharedMaterials = {material};

    rig = GameObject::Create("Photo Taker");
    // Kept inactive while it is put together, so the taker wakes up with its button and its
    // anti-aliasing component already in place.
    rig->SetActive(false);
    taker = rig->AddComponent<HighResPhotoTaker>();
    // A short warm-up keeps the tests quick. The watermark is off so that only the test that looks
    // for it has to deal with it.
    taker->warmupFrames = 2;
    taker->watermarkEnabled = false;
    antiAliasing = rig->AddComponent<ProbeAntiAliasing>();
    GameObject* button = GameObject::Create("Shutter");
    shutter = button->AddComponent<engine::Button>();
    taker->captureButton = shutter;
    rig->SetActive(true);
  }

  void TearDown() override {
    // The worker count is global and some tests lower it to 1. Resetting it here also covers a
    // test that an ASSERT ended early.
    engine::jobs::JobsUtility::SetJobWorkerCount(engine::jobs::JobsUtility::JobWorkerMaximumCount());
    EngineTest::TearDown();
  }

  // Adds the shutter overlay with its default timings.
  PhotoCaptureOverlay* AddOverlay() {
    GameObject* go = GameObject::Create("Capture Overlay");
    // Inactive until the shot shows it, with the image added before the overlay component.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    auto* overlay = go->AddComponent<PhotoCaptureOverlay>();
    taker->captureOverlay = go;
    return overlay;
  }

  // Returns false if the shot is still running after 20000 frames. At 1/60 s a frame that is about
  // 333 s, far more than the 20 s after which the shot gives up on a stalled stage.
  bool RunToEnd() {
    return harness.StepUntil([&] { return !taker->IsCapturing(); }, 20000);
  }

  engine::render::Camera* camera = nullptr;
  GameObject* rig = nullptr;
  HighResPhotoTaker* taker = nullptr;
  ProbeAntiAliasing* antiAliasing = nullptr;
  engine::Button* shutter = nullptr;
};

TEST_F(HighResPhotoTakerTest, AShotSavesThePhotoAndPutsEverySettingBack) {
  auto asset = engine::render::RenderPipelineAsset::current();
  // The render scale, level, bias and time scale are all given values unlike those of the shot, so
  // a restore to the wrong values would show up below.
  asset->SetRenderScale(0.75f);
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetLodBias(1.5f);
  engine::Time::SetTimeScale(0.8f);
  const int msaa = asset->msaaSampleCount();
  const int renderers = QualitySettings::streamingMipmapsRenderersPerFrame();
  const int reads = QualitySettings::streamingMipmapsMaxFileIORequests();
  // Set 100 above the current count, so the shot has to change the setting and then really restore
  // it.
  taker->streamingRenderersPerFrame = renderers + 100;
  taker->format = PhotoFormat::Png;
  taker->multiplier = ResolutionMultiplier::x2;
  taker->watermarkEnabled = true;

  taker->CaptureHighResPhoto();
  EXPECT_TRUE(taker->IsCapturing());
  EXPECT_FALSE(shutter->interactable());
  // Not 0 but a hundredth of normal speed. This, the physics switch and the button are checked
  // before any frame has passed, so they must change within the press.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  EXPECT_FALSE(engine::Physics::autoSimulation());
  harness.Step();
  // The still-image settings are up while the shot warms up.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::count() - 1);
  EXPECT_FLOAT_EQ(engine::render::RenderPipelineAsset::current()->renderScale(), 1);
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 3);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), engine::render::AnisotropicFiltering::ForceEnable);
  EXPECT_EQ(antiAliasing->began, camera);
  EXPECT_TRUE(RecordMode::IsRecording());

  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // Looks at the asset fetched before the shot, the one that was given 0.75, and not at whatever
  // is current now.
  EXPECT_FLOAT_EQ(asset->renderScale(), 0.75f);
  EXPECT_EQ(asset->msaaSampleCount(), msaa);
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 1.5f);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), engine::render::AnisotropicFiltering::Enable);
  EXPECT_EQ(QualitySettings::streamingMipmapsRenderersPerFrame(), renderers);
  EXPECT_EQ(QualitySettings::streamingMipmapsMaxFileIORequests(), reads);
  EXPECT_EQ(camera->gameObject()->GetComponent<engine::render::StreamingController>(), nullptr)
      << "the controller the shot added is gone";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
  EXPECT_TRUE(engine::Physics::autoSimulation());
  EXPECT_FALSE(RecordMode::IsRecording());
  EXPECT_TRUE(shutter->interactable());
  EXPECT_EQ(engine::render::OnDemandRendering::renderFrameInterval(), 1);
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(camera->targetTexture(), nullptr);

  const auto photos = Photos();
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].filename().string(), taker->LastSaved().fileName);
  int w = 0, h = 0;
  // The multiplier x2 turns the 48 x 32 screen into a photo of 96 x 64.
  const std::vector<uint8_t> decoded = test::DecodePng(ReadFile(photos[0]), w, h);
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 64);
  // The file shows what the camera sees at the photo's size, rows top first.
  camera->SetTargetTexture(std::make_shared<engine::render::RenderTexture>(
      96, 64, engine::render::GraphicsFormat::R8G8B8A8_UNorm, engine::render::GraphicsFormat::None));
  const auto frame = engine::render::PixelRenderer::Render(*camera);
  // Taken off again so that the next shot starts from a camera without a target, as the first one
  // did.
  camera->SetTargetTexture(nullptr);
  // Four bytes for each pixel. The indexing below depends on this size, so a wrong one ends the
  // test here.
  ASSERT_EQ(decoded.size(), 96u * 64u * 4u);
  // Outside the logo's box in the bottom-right corner (21 x 8 at 72, 2) every pixel is the frame's.
  int outside = 0, inside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      // The file's rows run from the top and GetPixel counts from the bottom, so file row 0 is
      // compared with frame row 63.
      const auto p = frame.image.GetPixel(x, 63 - y);
      // For x = 72 and y = 61 the offset is (61 * 96 + 72) * 4 = 23712, which is frame row 2, the
      // lower left pixel of the logo's box.
      const uint8_t* d = &decoded[(static_cast<size_t>(y) * 96 + x) * 4];
      const bool differs = d[0] != p.r || d[1] != p.g || d[2] != p.b;
      // The box covers columns 72 to 92 and frame rows 2 to 9, counted from the bottom.
      const bool inBox = x >= 72 && x < 93 && 63 - y >= 2 && 63 - y < 10;
      (inBox ? inside : outside) += differs ? 1 : 0;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 10) << "the logo is stamped in its corner";
  // Compares the centre with a corner, because an empty picture would match the frame just as
  // well.
  EXPECT_NE(frame.image.GetPixel(48, 32), frame.image.GetPixel(0, 0)) << "the box is in the picture";

  // The same shot as a JPEG: close to the frame outside the logo, clearly changed inside it.
  taker->format = PhotoFormat::Jpg;
  taker->CaptureHighResPhoto();
  ASSERT_TRUE(RunToEnd());
  const std::string jpeg = taker->LastSaved().fileName;
  ASSERT_EQ(jpeg.substr(jpeg.size() - 4), ".jpg");
  const std::vector<uint8_t> rgb = test::DecodeJpeg(ReadFile(engine::DataPaths::DataDir() / jpeg), w, h);
  ASSERT_EQ(w, 96);
  ASSERT_EQ(h, 64);
  double outsideError = 0, insideError = 0;
  int outsideCount = 0, insideCount = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      const auto p = frame.image.GetPixel(x, 63 - y);
      // The decoded JPEG has three bytes for each pixel, without alpha.
      const uint8_t* d = &rgb[(static_cast<size_t>(y) * 96 + x) * 3];
      // The mean difference of the three channels: being off by 3, 0 and 6 gives an error of 3.
      const double error = (std::abs(d[0] - p.r) + std::abs(d[1] - p.g) + std::abs(d[2] - p.b)) / 3.0;
      // A margin of two pixels around the box, where the JPEG's blocks smear the logo.
      const bool nearBox = x >= 70 && x < 95 && 63 - y < 12;
      const bool inBox = x >= 72 && x < 93 && 63 - y >= 2 && 63 - y < 10;
      // Pixels in the margin but outside the box go into neither sum, so the smear cannot spoil
      // either mean.
      if (inBox) insideError += error, ++insideCount;
      else if (!nearBox) outsideError += error, ++outsideCount;
    }
  // Means are compared and not single pixels, because JPEG is lossy and even untouched pixels may
  // be slightly off.
  EXPECT_LT(outsideError / outsideCount, 3);
  EXPECT_GT(insideError / insideCount, 10);
}

// However the shot ends, its settings come back in one order: the pipeline, the bias and the
// filtering before the quality level, the streaming counts after it, the anti-aliasing last.
TEST_F(HighResPhotoTakerTest, TheShotRestoresInItsOrderWhetherItSucceedsFailsOrIsAbandoned) {
  enum class Ending { Saved, ReadBackFails, EncodeAbandoned, CaptureStopped };
  // Saved has to run first: it leaves the one photo that the later endings count on when they
  // check that nothing new was written.
  const Ending endings[] = {Ending::Saved, Ending::ReadBackFails, Ending::EncodeAbandoned, Ending::CaptureStopped};
  for (Ending ending : endings) {
    SCOPED_TRACE(static_cast<int>(ending));
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetLodBias(1);
    QualitySettings::SetAnisotropicFiltering(engine::render::AnisotropicFiltering::Disable);
    const int renderers = QualitySettings::streamingMipmapsRenderersPerFrame();
    // Differs from the current count by 7, so the handler below can tell the shot's value from the
    // restored one.
    taker->streamingRenderersPerFrame = renderers + 7;
    antiAliasing->ended = false;
    // A snapshot from the middle of the restore, taken at the moment the quality level changes
    // back.
    struct Seen {
      float lodBias = 0;
      engine::render::AnisotropicFiltering anisotropic{};
      int renderers = 0;
      bool called = false;
    } seen;
    const int handler = QualitySettings::activeQualityLevelChanged.AddHandler([&](int, int current) {
      // The handler also runs when the shot raises the level. Only the change back to 1, the level
      // set above, is of interest.
      if (current != 1) return;
      seen = {QualitySettings::lodBias(), QualitySettings::anisotropicFiltering(),
              QualitySettings::streamingMipmapsRenderersPerFrame(), true};
    });
    // Atomic because a worker thread reads it while the test thread sets it.
    std::atomic<bool> release{false};
    if (ending == Ending::ReadBackFails) {
      // The async read fails, and the screen is past what the device can make a texture of.
      engine::render::AsyncGPUReadback::FailNextRequests(1);
      // The 48 pixel wide screen does not fit into 40, so the fallback through ReadPixels fails
      // too and no photo can be made.
      engine::render::DeviceInfo::SetMaxTextureSize(40);
    }
    // The messages of the previous ending must not satisfy this one's checks. The executed
    // commands are cleared for the same reason, as Rendered would be true at once.
    log().Clear();
    engine::render::Graphics::ClearExecuted();
    taker->CaptureHighResPhoto();
    if (ending == Ending::EncodeAbandoned) {
      // Once the photo is rendered every worker is kept busy, so the encode never starts in time.
      ASSERT_TRUE(harness.StepUntil([] { return Rendered(); }, 600));
      // With a single worker one job that spins is enough to hold up the encode.
      engine::jobs::JobsUtility::SetJobWorkerCount(1);
      engine::jobs::JobsUtility::ScheduleParallelForRanges(1, 1, [&release](int, int) {
        while (!release.load()) std::this_thread::yield();
      });
      // Sends the queued job to the worker now, so that it is already taken when the encode is
      // scheduled.
      engine::jobs::JobHandle::ScheduleBatchedJobs();
    }
    if (ending == Ending::CaptureStopped) {
      // Stopped while the view's mips load, with every setting up.
      ASSERT_TRUE(harness.StepUntil(
          [&] { return camera->gameObject()->GetComponent<engine::render::StreamingController>() != nullptr; }, 60));
      // No frame is stepped before the next check, so the capture has to end within the
      // deactivation itself.
      rig->SetActive(false);
      EXPECT_FALSE(taker->IsCapturing());
      rig->SetActive(true);
    } else {
      ASSERT_TRUE(RunToEnd());
    }
    // Lets the spinning job finish. In the other endings no job reads the flag and this has no
    // effect.
    release = true;
    // The handler writes to seen by reference, and seen ends with this pass of the loop.
    QualitySettings::activeQualityLevelChanged.RemoveHandler(handler);
    // The limit is global and would otherwise also fail the endings that follow.
    engine::render::DeviceInfo::SetMaxTextureSize(16384);

    // Shows that the restore went through the handler, so the values compared next are not just
    // the defaults of Seen.
    EXPECT_TRUE(seen.called);
    EXPECT_FLOAT_EQ(seen.lodBias, 1);
    EXPECT_EQ(seen.anisotropic, engine::render::AnisotropicFiltering::Disable);
    EXPECT_EQ(seen.renderers, renderers + 7) << "streaming comes back after the level";
    EXPECT_TRUE(antiAliasing->ended);
    // Both the level and the streaming count are already back when EndPhoto runs, which puts the
    // anti-aliasing last.
    EXPECT_EQ(antiAliasing->qualityAtEnd, 1);
    EXPECT_EQ(antiAliasing->renderersAtEnd, renderers);
    EXPECT_EQ(QualitySettings::streamingMipmapsRenderersPerFrame(), renderers);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(RecordMode::IsRecording());
    EXPECT_TRUE(shutter->interactable());
    switch (ending) {
      case Ending::Saved:
        EXPECT_EQ(Photos().size(), 1u);
        break;
      case Ending::ReadBackFails:
        EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                                   "[HighResPhotoTaker] Async readback failed, falling back to Texture2D.ReadPixels."));
        EXPECT_TRUE(log().Contains(engine::LogType::Error,
                                   "[HighResPhotoTaker] The frame could not be read back, no photo saved."));
        EXPECT_EQ(Photos().size(), 1u) << "nothing new";
        break;
      case Ending::EncodeAbandoned:
        EXPECT_TRUE(log().Contains(engine::LogType::Error,
                                   "[HighResPhotoTaker] Encode still running after 20s, abandoning the photo."));
        EXPECT_EQ(Photos().size(), 1u) << "nothing new";
        // The worker finishes on its own into memory it still holds.
        engine::jobs::JobsUtility::SetJobWorkerCount(engine::jobs::JobsUtility::JobWorkerMaximumCount());
        break;
      case Ending::CaptureStopped:
        break;
    }
  }
}

TEST_F(HighResPhotoTakerTest, TheShutterIsIgnoredWhileCapturingAndRefusedWhenOffOrWithoutACamera) {
  taker->CaptureHighResPhoto();
  harness.Step();
  // The second press falls into the running shot and is not queued, so two presses leave one
  // photo.
  taker->CaptureHighResPhoto();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Photos().size(), 1u);

  // Turns off only the component; its game object stays active.
  taker->SetEnabled(false);
  taker->CaptureHighResPhoto();
  EXPECT_FALSE(taker->IsCapturing());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "[HighResPhotoTaker] Component is disabled, ignoring the shutter."));
  taker->SetEnabled(true);

  // The fixture assigns no screenshotCamera, so the tag is the only way the taker can find one.
  camera->gameObject()->SetTag("Untagged");
  // Neither the normal 1 nor the shot's 0.01, so a refusal that touched the time scale would be
  // seen.
  engine::Time::SetTimeScale(0.5f);
  taker->CaptureHighResPhoto();
  EXPECT_FALSE(taker->IsCapturing());
  EXPECT_TRUE(log().Contains(engine::LogType::Error,
                             "[HighResPhotoTaker] No capture camera: assign screenshotCamera or tag one MainCamera."));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "nothing changed";
  EXPECT_TRUE(shutter->interactable());
}

TEST_F(HighResPhotoTakerTest, LargePhotosDropTheirSizeAndMultisamplingAndSayWhy) {
  engine::Screen::SetResolution(2400, 1080);
  // The x4 photo would be 9600 pixels wide, past the limit of 8192. The x2 photo with 4800 stays
  // below it.
  engine::render::DeviceInfo::SetMaxTextureSize(8192);
  engine::render::DeviceInfo::SetSystemMemorySize(4096);
  auto asset = engine::render::RenderPipelineAsset::current();
  asset->SetMsaaSampleCount(4);
  taker->multiplier = ResolutionMultiplier::x4;
  taker->warmupFrames = 5;
  taker->CaptureHighResPhoto();
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[HighResPhotoTaker] x4 (9600x4320) does not fit this device, dropping to x2."));
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "[HighResPhotoTaker] 4800x2160: MSAA 4x -> 2x."));
  EXPECT_EQ(asset->msaaSampleCount(), 2);
  // The x2 photo reads its textures one mip sharper.
  engine::render::StreamingController* streaming = nullptr;
  ASSERT_TRUE(harness.StepUntil([&] {
    streaming = camera->gameObject()->GetComponent<engine::render::StreamingController>();
    return streaming != nullptr;
  }, 60));
  EXPECT_FLOAT_EQ(streaming->streamingMipmapBias, -1);
  // Leaving drone mode mid-shot stops the capture; every setting still comes back.
  rig->SetActive(false);
  // Checked without another step: the sample count is restored within the deactivation.
  EXPECT_EQ(asset->msaaSampleCount(), 4);
  EXPECT_FALSE(taker->IsCapturing());
}

TEST_F(HighResPhotoTakerTest, TheMipsOfTheViewArePreloadedForThePhotosSizeWithinTheirTime) {
  engine::render::TextureStreaming::SetPreloadFrames(-1);  // a storage that never finishes
  // Here the camera already has a controller. The shot has to borrow it and hand it back with its
  // own bias, and must not remove it at the end.
  auto* own = camera->gameObject()->AddComponent<engine::render::StreamingController>();
  own->streamingMipmapBias = 0.5f;
  taker->multiplier = ResolutionMultiplier::x4;
  taker->mipPreloadTimeout = 0;  // the device's own wait is unbounded; the shot waits 0.1 s
  taker->warmupFrames = 0;
  taker->CaptureHighResPhoto();
  // Four times the size asks for two mips sharper, as x2 asks for one. The -2 replaces the
  // camera's own 0.5 and is not added to it.
  EXPECT_FLOAT_EQ(own->streamingMipmapBias, -2);
  EXPECT_TRUE(own->IsPreloading());
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[HighResPhotoTaker] Mip preload still running after 0s, shooting anyway \u2014 the photo "
                             "may be soft."));
  EXPECT_FLOAT_EQ(own->streamingMipmapBias, 0.5f);
  EXPECT_FALSE(own->IsPreloading());
  EXPECT_EQ(camera->gameObject()->GetComponent<engine::render::StreamingController>(), own) << "its own one stays";
}

TEST_F(HighResPhotoTakerTest, AStalledReadBackIsWaitedOutAfterItsTime) {
  // The request does not finish while stalled, so the shot runs into its time limit and then
  // blocks until the data is there. The photo is late but not lost.
  engine::render::AsyncGPUReadback::SetStalled(true);
  taker->CaptureHighResPhoto();
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[HighResPhotoTaker] Readback still running after 20s, waiting it out on the main thread."));
  EXPECT_EQ(Photos().size(), 1u);
  EXPECT_EQ(taker->LastSaved().width, 48);
}

// On the frame clock the program waits for the encode: a worker kept busy for a while in real
// time (beyond what the frames would call 20 s) neither moves the frame the photo is saved at
// nor loses the photo.
TEST_F(HighResPhotoTakerTest, AWaitedEncodeSavesAtTheSameFrameHoweverBusyTheWorkers) {
  HighResPhotoTaker::SetEncodeWaitsForWorker(true);
  // Compared between later shots: the scene's first one takes a frame more.
  taker->CaptureHighResPhoto();
  ASSERT_TRUE(RunToEnd());
  // Holds the frames from the press to the save, first with idle workers and then with a busy one.
  std::vector<int> savedAfter;
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    // A changed file name is the sign that this shot has saved, so the name has to be noted before
    // the press.
    const std::string before = taker->LastSaved().fileName;
    engine::render::Graphics::ClearExecuted();
    taker->CaptureHighResPhoto();
    int frames = 0;
    // The comma counts a frame on each check and then returns only the result of Rendered.
    ASSERT_TRUE(harness.StepUntil([&] { return ++frames, Rendered(); }, 600));
    std::atomic<bool> release{false};
    std::thread releaser;
    if (busy) {
      engine::jobs::JobsUtility::SetJobWorkerCount(1);
      engine::jobs::JobsUtility::ScheduleParallelForRanges(1, 1, [&release](int, int) {
        while (!release.load()) std::this_thread::yield();
      });
      engine::jobs::JobHandle::ScheduleBatchedJobs();
      // Needs a thread of its own, because the test thread may be blocked inside a step, waiting
      // for the encode, and could not free the worker itself.
      releaser = std::thread([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        release = true;
      });
    }
    // Frames of a whole second each: 20 of them would abandon a polled encode.
    harness.SetDelta(1);
    const bool saved = harness.StepUntil(
        [&] {
          ++frames;
          return taker->LastSaved().fileName != before;
        },
        60);
    harness.SetDelta(1.0f / 60.0f);
    // Comes before the ASSERT below, which may leave the function: destroying a std::thread that
    // is still joinable ends the whole program. In the idle run no thread was started.
    if (releaser.joinable()) releaser.join();
    release = true;
    engine::jobs::JobsUtility::SetJobWorkerCount(engine::jobs::JobsUtility::JobWorkerMaximumCount());
    ASSERT_TRUE(saved);
    savedAfter.push_back(frames);
    // The photo is saved before the shot is over, and a press during a running shot is ignored, so
    // the next pass has to wait for the end.
    ASSERT_TRUE(RunToEnd());
  }
  EXPECT_EQ(savedAfter[0], savedAfter[1]);
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "abandoning the photo"));
}

TEST_F(HighResPhotoTakerTest, TheCoolDownLastsAsLongAsTheCaptureWithTheUiBackForTheOutro) {
  PhotoCaptureOverlay* overlay = AddOverlay();
  GameObject* hud = GameObject::Create("World HUD");
  auto* canvas = hud->AddComponent<engine::Canvas>();
  auto* raycaster = hud->AddComponent<engine::GraphicRaycaster>();
  taker->gameUIsToHide = {canvas};
  // The capture itself takes 3 s of stalled read-back, so the cool-down is 3 s too.
  engine::render::AsyncGPUReadback::SetStalled(true);
  // Real time is used because the shot slows the scaled time to a hundredth.
  const float start = engine::Time::realtimeSinceStartup();
  taker->CaptureHighResPhoto();
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  // Taps are blocked from the press on, while the canvas stays visible a little longer.
  EXPECT_FALSE(raycaster->enabled());
  EXPECT_TRUE(canvas->enabled()) << "hidden only once the screen is dark";
  // Recording starts only when the overlay is dark, so this also waits out the intro.
  ASSERT_TRUE(harness.StepUntil([&] { return RecordMode::IsRecording(); }, 60));
  EXPECT_TRUE(overlay->IsDark());
  EXPECT_FALSE(canvas->enabled());
  harness.StepSeconds(3);
  engine::render::AsyncGPUReadback::SetStalled(false);
  // A render interval of 4, one drawn frame in four, marks the start of the cool-down.
  ASSERT_TRUE(harness.StepUntil([&] { return engine::render::OnDemandRendering::renderFrameInterval() == 4; }, 200));
  // The time from the press to the start of the cool-down, which the cool-down is expected to
  // match.
  const float shot = engine::Time::realtimeSinceStartup() - start;

  // -1 means not seen yet. Each moment is stored once, in the first frame that shows it.
  float uiBack = -1, tapsBack = -1;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        const float now = engine::Time::realtimeSinceStartup();
        if (uiBack < 0 && canvas->enabled()) {
          uiBack = now;
          // Every frame is drawn again as soon as the UI returns, so the outro is not shown at a
          // quarter of the rate.
          EXPECT_EQ(engine::render::OnDemandRendering::renderFrameInterval(), 1);
          EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f) << "time waits for the taps";
        }
        if (tapsBack < 0 && raycaster->enabled()) {
          tapsBack = now;
          EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        }
        return !taker->IsCapturing();
      },
      2000));
  const float end = engine::Time::realtimeSinceStartup();
  // The left side is the length of the cool-down alone. If the shot took 3.5 s, the end is
  // expected about 7 s after the press.
  EXPECT_NEAR(end - (start + shot), shot, 0.1f);
  EXPECT_NEAR(end - uiBack, 1.2f, 0.05f) << "the UI is back for the outro";
  EXPECT_NEAR(end - tapsBack, 0.23f, 0.05f) << "taps at reveal 0.82";
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(HighResPhotoTakerTest, AHandlerGetsThePhotoWhenNothingIsSaved) {
  taker->saveToGallery = false;
  int width = 0, height = 0;
  engine::Color32 centre;
  // The handler copies out what it needs during the call, because the photo is only passed to it
  // by reference.
  taker->OnPhotoTaken.AddHandler([&](const engine::render::Texture2D& photo) {
    width = photo.width();
    height = photo.height();
    centre = photo.GetPixel32(24, 16);
  });
  taker->CaptureHighResPhoto();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(width, 48);
  EXPECT_EQ(height, 32);
  // The background has twice as much green as red (0.1 to 0.2), so sky in the centre would fail
  // this check.
  EXPECT_GT(centre.r, 2 * centre.g) << "the red box";
  EXPECT_TRUE(Photos().empty());
}

TEST_F(HighResPhotoTakerTest, SlidersPickTheMultiplierAndTheLogoCorner) {
  // Index 0, 1 and 2 stand for x1, x2 and x4. Halves go to the even neighbour: 0.5 becomes 0 and
  // 1.5 becomes 2.
  const struct {
    float index;
    ResolutionMultiplier expected;
  } multipliers[] = {{0, ResolutionMultiplier::x1}, {0.5f, ResolutionMultiplier::x1}, {1, ResolutionMultiplier::x2},
                     {1.5f, ResolutionMultiplier::x4}, {2.5f, ResolutionMultiplier::x4}};
  for (const auto& c : multipliers) {
    taker->SetMultiplierIndex(c.index);
    EXPECT_EQ(taker->Multiplier(), c.expected) << c.index;
  }
  // Values out of range end at the first or last position. Halves go to the even neighbour here as
  // well, so 2.5 becomes 2 and 3.5 becomes 4.
  const struct {
    float value;
    LogoPosition expected;
  } corners[] = {{7, LogoPosition::BottomRight}, {-3, LogoPosition::TopLeft}, {2.5f, LogoPosition::TopRight},
                 {3.5f, LogoPosition::BottomCenter}};
  for (const auto& c : corners) {
    taker->SetLogoPosition(c.value);
    EXPECT_EQ(taker->watermark->position, c.expected) << c.value;
  }
  taker->watermark.reset();
  // Without a watermark the setter does nothing; it does not create one.
  taker->SetLogoPosition(1);
  EXPECT_FALSE(taker->watermark.has_value());

  // A stored 0 turns the maximum quality off, ForceOn overrides that choice, and without a stored
  // key the setting reads as on.
  engine::PlayerPrefs::SetInt(HighResPhotoTaker::AutoMaxQualitySettingKey, 0);
  EXPECT_FALSE(taker->WantsMaxQuality());
  taker->autoMaxQuality = PhotoQualityMode::ForceOn;
  EXPECT_TRUE(taker->WantsMaxQuality());
  engine::PlayerPrefs::DeleteKey(HighResPhotoTaker::AutoMaxQualitySettingKey);
  taker->autoMaxQuality = PhotoQualityMode::FromSettings;
  EXPECT_TRUE(taker->WantsMaxQuality()) << "on when the player never chose";
}

}  // namespace
