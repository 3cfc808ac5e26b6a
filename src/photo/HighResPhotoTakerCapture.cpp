#include <algorithm>

#include "drone/RecordMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "photo/HighResPhotoTaker.h"
#include "photo/PhotoCaptureOverlay.h"
#include "photo/PhotoCaptureSize.h"

// The capture sequence around the shot: overlay, UI, time and scalers, and the cool-down.
namespace Corvane::Drone::PostFX {

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// Puts back what the capture changed however the routine ends: done, failed or stopped.
struct HighResPhotoTaker::CaptureEnd {
  HighResPhotoTaker* taker;
  ~CaptureEnd() { taker->EndCapture(); }
};

engine::Routine HighResPhotoTaker::CaptureSequence(engine::render::Camera* camera) {
  engine::Ref<engine::render::Camera> shotCamera(camera);
  const float start = Now();
  _capture = CaptureLedger{};
  _capture.active = true;
  _capture.wasRecording = RecordMode::IsRecording();
  CaptureEnd end{this};
  _capturing = true;
  SetButtonInteractable(false);

  if (captureOverlay) {
    captureOverlay->SetActive(true);
    _capture.overlayShown = true;
  }
  HoldRaycasters();
  _scalerSuspend.Begin();
  if (slowDownDuringCapture) _slowdown.Begin(captureTimeScale, suspendPhysics);

  if (_overlayFx) {
    const float darkDeadline = Now() + _overlayFx->FadeInSeconds() + 1;
    while (_overlayFx && !_overlayFx->IsDark() && Now() < darkDeadline) co_yield nullptr;
  }
  HideUi();

  co_yield Shot(shotCamera);

  _slowdown.ThrottleRendering(cooldownRenderFrameInterval);
  const float cool = PhotoCaptureSize::CooldownSeconds(Now() - start, cooldownFactor, maxCooldownSeconds);
  const float outro = _overlayFx ? _overlayFx->OutroSeconds() : 0;
  const float until = Now() + std::max(cool, outro);
  if (_overlayFx) _overlayFx->EndAt(until);
  // The photo's large buffers are gone by now; give their memory back before full speed.
  engine::Resources::UnloadUnusedAssets();
  co_yield nullptr;

  while (Now() < until) {
    if (until - Now() <= outro) {
      _slowdown.StopThrottlingRendering();
      if (_capture.uiHidden) {
        ShowUi();
        SetButtonInteractable(true);
      }
    }
    // Time comes back with the taps, before the overlay has faded out.
    if (_capture.raycastersHeld && _overlayFx && _overlayFx->LetsTapsThrough()) {
      RestoreRaycasters();
      _slowdown.End();
    }
    co_yield nullptr;
  }
}

}  // namespace Corvane::Drone::PostFX
