/*
 * Starts a photo capture, takes its settings from the UI, and changes and restores the UI around
 * it. CaptureHighResPhoto checks that a shot can start and hands the camera to the CaptureSequence
 * routine, which calls HoldRaycasters and HideUi. EndCapture undoes whatever is still outstanding
 * when that routine ends. The flags in _capture record what is outstanding, so a restore that has
 * already run does nothing the second time.
 */
#include "photo/HighResPhotoTaker.h"

#include <algorithm>
#include <cmath>

#include "drone/RecordMode.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "photo/PhotoCaptureOverlay.h"
#include "photo/PhotoCaptureSize.h"
#include "photo/PhotoWatermark.h"

namespace Corvane::Drone::PostFX {

HighResPhotoTaker::HighResPhotoTaker() = default;
HighResPhotoTaker::~HighResPhotoTaker() = default;

void HighResPhotoTaker::Awake() {
  if (captureOverlay) _overlayFx = captureOverlay->GetComponentInChildren<PhotoCaptureOverlay>(true);
}

void HighResPhotoTaker::OnDisable() {
  // A capture under way calls both again from EndCapture, so each End must stand being repeated.
  _slowdown.End();
  _scalerSuspend.End();
}

void HighResPhotoTaker::OnDestroy() {
  _slowdown.End();
  _scalerSuspend.End();
  if (_watermark) _watermark->Dispose();
  _watermark.reset();
}

void HighResPhotoTaker::CaptureHighResPhoto() {
  if (_capturing) return;
  if (!isActiveAndEnabled()) {
    engine::Debug::LogWarning("[HighResPhotoTaker] Component is disabled, ignoring the shutter.");
    return;
  }
  // The overlay may be set after this component woke; find it on the first shot then.
  if (!_overlayFx && captureOverlay) _overlayFx = captureOverlay->GetComponentInChildren<PhotoCaptureOverlay>(true);
  engine::render::Camera* camera = screenshotCamera ? screenshotCamera.get() : engine::render::Camera::main();
  if (!camera) {
    engine::Debug::LogError("[HighResPhotoTaker] No capture camera: assign screenshotCamera or tag one MainCamera.");
    return;
  }
  // The routine sets _capturing itself, which closes the guard above, and EndCapture clears it.
  StartCoroutine(CaptureSequence(camera));
}

void HighResPhotoTaker::SetMultiplierIndex(float value) { multiplier = PhotoCaptureSize::FromIndex(value); }

void HighResPhotoTaker::SetMultiplier(int value) { multiplier = PhotoCaptureSize::FromInt(value); }

void HighResPhotoTaker::SetLogoPosition(float value) {
  if (!watermark) return;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The next step clamps, so 9 gives 5
  // and -1 gives 0.
  const double r = std::nearbyint(static_cast<double>(value));
  // NaN stays at the first position rather than reaching the cast.
  const int index = r >= 5 ? 5 : r > 0 ? static_cast<int>(r) : 0;
  watermark->position = static_cast<LogoPosition>(index);
}

bool HighResPhotoTaker::WantsMaxQuality() const {
  switch (autoMaxQuality) {
    case PhotoQualityMode::ForceOn: return true;
    case PhotoQualityMode::ForceOff: return false;
    case PhotoQualityMode::FromSettings: break;
  }
  // A player who never touched the setting gets top quality, as the fallback is 1.
  return engine::PlayerPrefs::GetInt(AutoMaxQualitySettingKey, 1) == 1;
}

void HighResPhotoTaker::SetButtonInteractable(bool interactable) {
  if (captureButton) captureButton->SetInteractable(interactable);
}

void HighResPhotoTaker::HoldRaycasters() {
  _capture.raycasters.clear();
  for (const auto& canvas : gameUIsToHide) {
    if (!canvas) continue;
    auto* raycaster = canvas->gameObject()->GetComponent<engine::GraphicRaycaster>();
    if (!raycaster) continue;
    // The earlier state is kept, so a raycaster that was already off stays off after the restore.
    _capture.raycasters.emplace_back(raycaster, raycaster->enabled());
    raycaster->SetEnabled(false);
  }
  // Set even when the list is empty: the cool-down loop tests this flag before it ends the
  // slowdown early.
  _capture.raycastersHeld = true;
}

void HighResPhotoTaker::RestoreRaycasters() {
  if (!_capture.raycastersHeld) return;
  // Cleared first, so the later call from EndCapture cannot overwrite states changed since the
  // cool-down loop restored them.
  _capture.raycastersHeld = false;
  for (auto& [raycaster, enabled] : _capture.raycasters)
    if (raycaster) raycaster->SetEnabled(enabled);
  _capture.raycasters.clear();
}

void HighResPhotoTaker::HideUi() {
  // Record mode goes on before the canvas states are read, and ShowUi undoes the two in reverse.
  // Keep that order, or a canvas that record mode also switches could come back in the wrong
  // state.
  if (useRecordMode) RecordMode::SetMode(true);
  _capture.canvases.clear();
  for (const auto& canvas : gameUIsToHide) {
    if (!canvas) continue;
    _capture.canvases.emplace_back(canvas, canvas->enabled());
    canvas->SetEnabled(false);
  }
  _capture.uiHidden = true;
}

void HighResPhotoTaker::ShowUi() {
  if (!_capture.uiHidden) return;
  _capture.uiHidden = false;
  for (auto& [canvas, enabled] : _capture.canvases)
    if (canvas) canvas->SetEnabled(enabled);
  _capture.canvases.clear();
  // Returns to the mode found when the capture began, so a player already in record mode stays in
  // it.
  if (useRecordMode) RecordMode::SetMode(_capture.wasRecording);
}

void HighResPhotoTaker::EndCapture() {
  if (!_capture.active) return;
  _capture.active = false;
  // After a full cool-down these two have usually run already and return at once. After a failed
  // or stopped capture they do their work here.
  ShowUi();
  RestoreRaycasters();
  if (_capture.overlayShown && captureOverlay) captureOverlay->SetActive(false);
  _capture.overlayShown = false;
  _slowdown.End();
  _scalerSuspend.End();
  // Cleared after the restores, so no new capture starts while this one's changes are still in
  // place.
  _capturing = false;
  SetButtonInteractable(true);
}

}  // namespace Corvane::Drone::PostFX
