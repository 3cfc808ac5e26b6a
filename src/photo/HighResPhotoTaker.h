#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/QualitySettings.h"
#include "engine/tasks/Routine.h"
#include "photo/PhotoEncoder.h"
#include "photo/PhotoSlowdown.h"
#include "photo/PhotoWatermarkSettings.h"
#include "photo/ResolutionMultiplier.h"
#include "photo/ScalerSuspend.h"

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
class Selectable;
namespace render {
class Camera;
class StreamingController;
class Texture2D;
}  // namespace render
}  // namespace engine

namespace Corvane::Drone::PostFX {

class PhotoCaptureOverlay;
class PhotoWatermark;

/// Encoding of the saved file; stored in scene data as its number.
enum class PhotoFormat { Jpg = 0, Png = 1 };
/// Whether a shot is rendered at the top quality level.
enum class PhotoQualityMode { FromSettings = 0, ForceOn = 1, ForceOff = 2 };

/// What the drone's anti-aliasing offers a shot: the camera at its photo quality, and back. A
/// component on the taker's object that implements it is used for every photo.
class PhotoAntiAliasing {
 public:
  virtual ~PhotoAntiAliasing() = default;
  virtual void BeginPhoto(engine::render::Camera* camera) = 0;
  virtual void EndPhoto() = 0;
};

/// Turns a press of the drone HUD's shutter into one photo: freezes the world, hides the UI
/// behind the shutter overlay, raises every still-image setting, renders the camera at up to
/// four times the screen, reads it back, stamps the logo and encodes on a worker, saves it, and
/// puts back everything it changed in a fixed order, also when the shot fails or is abandoned.
class HighResPhotoTaker : public engine::MonoBehaviour {
 public:
  static constexpr const char* AutoMaxQualitySettingKey = "AutoMaxQuality";
  static constexpr int BytesPerPixel = 4;
  /// Real seconds allowed to the read-back and to the encoding each.
  static constexpr float StageTimeoutSeconds = 20;
  using PhotoEncoder = PostFX::PhotoEncoder;

  /// The read-back's result: RGBA8 rows, bottom first, or none when reading failed.
  struct Readback {
    std::optional<std::vector<uint8_t>> Pixels;
  };

  /// None: the scene's main camera.
  engine::Ref<engine::render::Camera> screenshotCamera;
  ResolutionMultiplier multiplier = ResolutionMultiplier::x1;
  PhotoQualityMode autoMaxQuality = PhotoQualityMode::FromSettings;
  int warmupFrames = 10;
  /// Above 1 keeps detailed meshes further out; 0 or less leaves the bias alone.
  float photoLodBias = 3;
  bool forceAnisotropicFiltering = true;
  bool preloadVisibleMips = true;
  float mipPreloadTimeout = 5;
  int streamingRenderersPerFrame = 512;
  int streamingFileIORequests = 1024;
  PhotoFormat format = PhotoFormat::Jpg;
  /// 1..100.
  int jpgQuality = 95;
  bool hdrCapture = true;
  int msaaLimitAbove4K = 2;
  int msaaOffAbovePixels = 6000;
  bool flipCapturedRows = false;
  bool slowDownDuringCapture = true;
  /// 0.0001..0.5; never 0, which would divide by zero in anything that divides by the step.
  float captureTimeScale = 0.01f;
  bool suspendPhysics = true;
  int cooldownRenderFrameInterval = 4;
  /// Seconds of cool-down per second the capture took; 0 skips it.
  float cooldownFactor = 1;
  float maxCooldownSeconds = 8;
  bool useRecordMode = true;
  /// Extra canvases hidden for the shot; their raycasters are off for the whole capture.
  std::vector<engine::Ref<engine::Canvas>> gameUIsToHide;
  /// The full-screen shutter image with its overlay component; swallows every tap while shown.
  engine::Ref<engine::GameObject> captureOverlay;
  bool watermarkEnabled = true;
  /// None leaves the logo slider without effect.
  std::optional<PhotoWatermarkSettings> watermark = PhotoWatermarkSettings{};
  bool saveToGallery = true;
  std::string albumName = "Moon Lane";
  std::string fileNamePrefix = "Moonlane";
  /// Greyed out while a capture runs; its click is bound to CaptureHighResPhoto.
  engine::Ref<engine::Selectable> captureButton;

  /// The finished, stamped photo at full size; the texture is destroyed when the handlers return.
  engine::Event<const engine::render::Texture2D&> OnPhotoTaken;

  HighResPhotoTaker();
  ~HighResPhotoTaker() override;

  /// The shutter. Ignored while capturing; warns when the component is off.
  void CaptureHighResPhoto();
  bool IsCapturing() const { return _capturing; }
  ResolutionMultiplier Multiplier() const { return multiplier; }
  void SetMultiplier(ResolutionMultiplier value) { multiplier = value; }
  /// A slider 0..2: rounded, halves to even; 2 or more is x4, 1 is x2, else x1.
  void SetMultiplierIndex(float value);
  /// 4 or more is x4, below 2 is x1, otherwise x2.
  void SetMultiplier(int value);
  /// A slider 0..5: rounded, halves to even, clamped; nothing without watermark settings.
  void SetLogoPosition(float value);
  /// Whether a shot goes to the top quality level: forced either way, or the player's setting.
  bool WantsMaxQuality() const;
  /// On a clock that runs on frame deltas a worker's pace is not the game's, so a capture polling
  /// its encode would save at a frame (and under a name) that varies from run to run. With this
  /// on, every capture gives the encode one frame and then waits for it to finish, with no time
  /// limit. Off by default and after a reset: the encode is polled against the real-time limit.
  static void SetEncodeWaitsForWorker(bool wait);

  /// Where the last saved photo went and how large it was; empty before the first.
  struct SavedPhoto {
    std::string fileName;
    int width = 0, height = 0;
    std::size_t bytes = 0;
  };
  const SavedPhoto& LastSaved() const { return _lastSaved; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // What the capture changed outside the shot, remembered to be put back.
  struct CaptureLedger {
    bool active = false;
    bool wasRecording = false;
    bool overlayShown = false;
    bool uiHidden = false;
    bool raycastersHeld = false;
    std::vector<std::pair<engine::Ref<engine::GraphicRaycaster>, bool>> raycasters;
    std::vector<std::pair<engine::Ref<engine::Canvas>, bool>> canvases;
  };
  // What the shot changed, restored at its end in a fixed order.
  struct ShotLedger {
    bool active = false;
    int qualityLevel = 0;
    bool qualityChanged = false;
    std::shared_ptr<engine::render::RenderPipelineAsset> asset;
    float renderScale = 1;
    int msaa = 1;
    bool lodChanged = false;
    float lodBias = 1;
    bool anisotropicChanged = false;
    engine::render::AnisotropicFiltering anisotropic = engine::render::AnisotropicFiltering::Enable;
    bool streamingChanged = false;
    int renderersPerFrame = 0;
    int fileIORequests = 0;
    engine::Ref<engine::render::StreamingController> streaming;
    bool streamingAdded = false;
    float mipBias = 0;
    bool antiAliasing = false;
    std::vector<engine::render::RenderTextureRef> targets;
  };
  struct CaptureEnd;
  struct ShotEnd;

  engine::Routine CaptureSequence(engine::render::Camera* camera);
  engine::Routine Shot(engine::Ref<engine::render::Camera> camera);
  engine::Routine ReadBack(engine::render::RenderTextureRef source, int width, int height, Readback& result);
  std::optional<std::vector<uint8_t>> BlockingRead(const engine::render::RenderTextureRef& source, int width,
                                                   int height) const;
  engine::Routine Encode(std::shared_ptr<std::vector<uint8_t>> pixels, int width, int height);
  void Deliver(const PhotoEncoder& encoder, const std::vector<uint8_t>& pixels, int width, int height);

  void HoldRaycasters();
  void RestoreRaycasters();
  void HideUi();
  void ShowUi();
  void SetButtonInteractable(bool interactable);
  void EndShot();
  void EndCapture();

  std::unique_ptr<PhotoWatermark> _watermark;
  engine::Ref<PhotoCaptureOverlay> _overlayFx;
  PhotoSlowdown _slowdown;
  ScalerSuspend _scalerSuspend;
  bool _capturing = false;
  CaptureLedger _capture;
  ShotLedger _shot;
  SavedPhoto _lastSaved;
};

}  // namespace Corvane::Drone::PostFX
