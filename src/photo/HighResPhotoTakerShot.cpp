/*
 * Takes one photo as a coroutine: it raises quality settings, waits for warm-up frames and sharper
 * mips, renders the camera into an off-screen target, reads that back and hands the pixels to
 * Encode. Every value it changes on the way is first noted in the _shot ledger. A ShotEnd guard in
 * the coroutine frame calls EndShot, which undoes only what the ledger says was changed, so each
 * exit takes the same path. New settings therefore need both a ledger entry before the change and
 * a matching step in EndShot.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/StreamingController.h"
#include "engine/ui/Screen.h"
#include "photo/HighResPhotoTaker.h"
#include "photo/PhotoCaptureSize.h"
#include "photo/PhotoRender.h"

// The shot itself: still-image settings up, one render, read-back, encode; settings back down.
namespace Corvane::Drone::PostFX {

namespace {

using engine::render::QualitySettings;
using engine::render::RenderTexture;
using engine::render::GraphicsFormat;

float Now() { return engine::Time::realtimeSinceStartup(); }

// The tolerance is relative above 1 and about 1e-6 below it: 1.0000005 counts as one, 0.9 does
// not.
bool NearlyOne(float scale) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(scale), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(scale - 1) < tolerance;
}

// -log2 of the factor: the mips one and two levels sharper for x2 and x4.
float MipBiasFor(int scale) { return -std::log2(static_cast<float>(std::max(scale, 1))); }

}  // namespace

// Restores what the shot raised however it ends: done, failed or stopped with the capture.
struct HighResPhotoTaker::ShotEnd {
  // Not owned: the taker must still be alive when the coroutine frame is destroyed, because the
  // destructor calls into it.
  HighResPhotoTaker* taker;
  ~ShotEnd() { taker->EndShot(); }
};

engine::Routine HighResPhotoTaker::Shot(engine::Ref<engine::render::Camera> camera) {
  _shot = ShotLedger{};
  _shot.active = true;
  // Created after active is set, since EndShot ignores an inactive ledger, and before the first
  // setting is touched, so no exit can skip the undo.
  ShotEnd end{this};

  _shot.qualityLevel = QualitySettings::GetQualityLevel();
  if (WantsMaxQuality()) {
    const int last = QualitySettings::count() - 1;
    // With no levels defined, last is -1 and nothing is switched.
    if (last >= 0 && last != _shot.qualityLevel) {
      QualitySettings::SetQualityLevel(last, true);
      _shot.qualityChanged = true;
    }
  }
  // The asset of the level now active.
  if (auto asset = engine::render::RenderPipelineAsset::current()) {
    _shot.asset = asset;
    // Scale and sample count are both noted even if neither is changed, because EndShot writes
    // both back whenever an asset is held.
    _shot.renderScale = asset->renderScale();
    if (!NearlyOne(_shot.renderScale)) asset->SetRenderScale(1);
    _shot.msaa = asset->msaaSampleCount();
  }
  if (photoLodBias > 0) {
    // Read after the level switch, so this is the bias of the level now active, not necessarily
    // the one the player had.
    _shot.lodBias = QualitySettings::lodBias();
    _shot.lodChanged = true;
    // A bias of 0 or less leaves the level's own value alone; a tiny positive one such as 0.05 is
    // raised to 0.1.
    QualitySettings::SetLodBias(std::max(photoLodBias, 0.1f));
  }
  if (forceAnisotropicFiltering &&
      QualitySettings::anisotropicFiltering() != engine::render::AnisotropicFiltering::ForceEnable) {
    _shot.anisotropic = QualitySettings::anisotropicFiltering();
    _shot.anisotropicChanged = true;
    QualitySettings::SetAnisotropicFiltering(engine::render::AnisotropicFiltering::ForceEnable);
  }
  if (auto* antiAliasing = GetComponent<PhotoAntiAliasing>()) {
    antiAliasing->BeginPhoto(camera.get());
    _shot.antiAliasing = true;
  }

  // The factor may come back lower than requested, so everything below uses scale rather than
  // multiplier. A 1920x1080 screen at 2 gives a 3840x2160 photo.
  const int scale = PhotoCaptureSize::ClampedMultiplier(static_cast<int>(multiplier), engine::Screen::width(),
                                                        engine::Screen::height(),
                                                        engine::render::DeviceInfo::maxTextureSize(),
                                                        engine::render::DeviceInfo::systemMemorySize());
  const int width = engine::Screen::width() * scale;
  const int height = engine::Screen::height() * scale;
  if (_shot.asset) {
    const int msaa = PhotoCaptureSize::MsaaFor(width, height, _shot.msaa, msaaLimitAbove4K, msaaOffAbovePixels);
    if (msaa != _shot.msaa) {
      engine::Debug::Log(engine::Format("[HighResPhotoTaker] {0}x{1}: MSAA {2}x -> {3}x.", width, height, _shot.msaa,
                                        msaa));
      _shot.asset->SetMsaaSampleCount(msaa);
    }
  }

  // The raised settings are already in force during these frames. The camera can disappear while
  // they pass, hence the checks on it further down.
  for (int i = 0; i < warmupFrames; ++i) co_yield nullptr;

  if (preloadVisibleMips && QualitySettings::streamingMipmapsActive() && camera) {
    auto* controller = camera->gameObject()->GetComponent<engine::render::StreamingController>();
    if (!controller) {
      controller = camera->gameObject()->AddComponent<engine::render::StreamingController>();
      // Marks the component as the shot's own, so EndShot destroys it and leaves one that was
      // already there in place.
      _shot.streamingAdded = true;
    }
    _shot.streaming = controller;
    _shot.mipBias = controller->streamingMipmapBias;
    _shot.renderersPerFrame = QualitySettings::streamingMipmapsRenderersPerFrame();
    _shot.fileIORequests = QualitySettings::streamingMipmapsMaxFileIORequests();
    _shot.streamingChanged = true;
    // A scale of 2 gives a bias of -1 and 4 gives -2; at 1 the bias is zero.
    controller->streamingMipmapBias = MipBiasFor(scale);
    // Taking the larger value means the shot can speed streaming up but never slow a project that
    // already allows more.
    QualitySettings::SetStreamingMipmapsRenderersPerFrame(std::max(streamingRenderersPerFrame, _shot.renderersPerFrame));
    QualitySettings::SetStreamingMipmapsMaxFileIORequests(std::max(streamingFileIORequests, _shot.fileIORequests));
    controller->SetPreloading(mipPreloadTimeout);
    // The wait lasts at least 0.1 s of real time even with a zero timeout. The controller is
    // looked up through the ledger on each pass because it may be destroyed between frames.
    const float deadline = Now() + std::max(mipPreloadTimeout, 0.1f);
    while (_shot.streaming && _shot.streaming->IsPreloading() && Now() < deadline) co_yield nullptr;
    if (_shot.streaming && _shot.streaming->IsPreloading())
      engine::Debug::LogWarning(
          "[HighResPhotoTaker] Mip preload still running after " +
          engine::Format("{0}s, shooting anyway \u2014 the photo may be soft.", mipPreloadTimeout));
  }

  const engine::WaitForEndOfFrame endOfFrame;
  co_yield endOfFrame;
  // Leaving here still runs ShotEnd, so the settings are restored although no photo was taken.
  if (!camera) co_return;

  const bool hdr = hdrCapture && engine::render::DeviceInfo::IsFormatSupported(RenderTexture::DefaultHDRColorFormat());
  auto target = std::make_shared<RenderTexture>(
      width, height, hdr ? RenderTexture::DefaultHDRColorFormat() : GraphicsFormat::R8G8B8A8_UNorm,
      GraphicsFormat::D24_UNorm_S8_UInt);
  target->name = "Photo";
  target->antiAliasing = 1;
  target->filterMode = engine::render::FilterMode::Bilinear;
  target->Create();
  // Listed in the ledger so that a shot stopped during the read-back still releases it.
  _shot.targets.push_back(target);

  const bool cameraEnabled = camera->enabled();
  // The camera is off while it is rendered by hand, then gets back the state it had, which may
  // itself have been off.
  camera->SetEnabled(false);
  PhotoRender::ToTexture(*camera, target);
  camera->SetEnabled(cameraEnabled);

  engine::render::RenderTextureRef source = target;
  if (hdr) {
    // Bloom's values above 1 are tone-mapped into an 8-bit copy that can be read.
    auto resolve = std::make_shared<RenderTexture>(width, height, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::None);
    resolve->name = "Photo Resolve";
    resolve->sRGB = true;
    resolve->Create();
    _shot.targets.push_back(resolve);
    engine::render::Graphics::Blit(engine::render::RenderTargetIdentifier(target),
                                   engine::render::RenderTargetIdentifier(resolve));
    // PhotoRender::ToTexture left the frame in target's pixelData, so it has to be copied across
    // before target is released.
    resolve->pixelData() = target->pixelData();
    // Target stays in _shot.targets and is released again with the rest, so Release has to
    // tolerate a repeated call.
    target->Release();
    source = resolve;
  }

  Readback readback;
  // Readback lives in this coroutine's frame, which keeps the reference valid while ReadBack is
  // suspended.
  co_yield ReadBack(source, width, height, readback);
  if (!readback.Pixels) {
    engine::Debug::LogError("[HighResPhotoTaker] The frame could not be read back, no photo saved.");
    co_return;
  }
  // The textures are let go before encoding, which needs only the bytes in memory. Clearing the
  // list leaves EndShot nothing to release.
  for (auto& texture : _shot.targets) texture->Release();
  _shot.targets.clear();

  // The raised settings stay in force until Encode finishes, because ShotEnd runs only when this
  // coroutine ends.
  co_yield Encode(std::make_shared<std::vector<uint8_t>>(std::move(*readback.Pixels)), width, height);
}

void HighResPhotoTaker::EndShot() {
  // Makes repeated calls harmless: the first one clears the flag and later ones return at once.
  if (!_shot.active) return;
  _shot.active = false;
  for (auto& texture : _shot.targets) texture->Release();
  _shot.targets.clear();
  if (_shot.asset) {
    // Written through the remembered asset, not the current one, as the level may have changed
    // which asset is current.
    _shot.asset->SetRenderScale(_shot.renderScale);
    _shot.asset->SetMsaaSampleCount(_shot.msaa);
    _shot.asset.reset();
  }
  if (_shot.lodChanged) QualitySettings::SetLodBias(_shot.lodBias);
  if (_shot.anisotropicChanged) QualitySettings::SetAnisotropicFiltering(_shot.anisotropic);
  // Last of the quality settings, so the level's own bias and filtering win where it changed.
  if (_shot.qualityChanged) QualitySettings::SetQualityLevel(_shot.qualityLevel, true);
  // These two are global, so they are restored even if the controller has gone in the meantime.
  if (_shot.streamingChanged) {
    QualitySettings::SetStreamingMipmapsRenderersPerFrame(_shot.renderersPerFrame);
    QualitySettings::SetStreamingMipmapsMaxFileIORequests(_shot.fileIORequests);
  }
  // Null when no preload was started or the controller was destroyed during the shot.
  if (auto* controller = _shot.streaming.get()) {
    controller->CancelPreloading();
    controller->streamingMipmapBias = _shot.mipBias;
    if (_shot.streamingAdded) engine::Object::Destroy(controller);
  }
  _shot.streaming.reset();
  if (_shot.antiAliasing)
    if (auto* antiAliasing = GetComponent<PhotoAntiAliasing>()) antiAliasing->EndPhoto();
  _shot.antiAliasing = false;
}

}  // namespace Corvane::Drone::PostFX
