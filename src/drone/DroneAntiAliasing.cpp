/*
 * Takes over a camera's anti-aliasing while drone mode lasts and then puts the earlier settings
 * back. The manager's state event leads to Hold and Release, and the switch and the photo calls
 * change the same settings in between. Two snapshots nest, one taken by Hold and one by
 * BeginPhoto. EndPhoto therefore has to run before Release, or the photo's snapshot would
 * overwrite the restored camera settings.
 */
#include "drone/DroneAntiAliasing.h"

#include "drone/DroneManager.h"
#include "drone/UISwitch.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace engine::render;
using Corvane::Drone::DroneManager;

void DroneAntiAliasing::Apply(PipelineCameraData& settings, Mode mode, Quality quality) {
  settings.antialiasing = mode;
  settings.antialiasingQuality = quality;
}

void DroneAntiAliasing::OnEnable() { Subscribe(); }
// The drone manager may come up after this component.
void DroneAntiAliasing::Start() { Subscribe(); }

void DroneAntiAliasing::Subscribe() {
  // The flag keeps OnEnable and Start from adding the handler twice; with no manager it stays
  // false, so the later call tries again.
  if (_subscribed || !DroneManager::instance()) return;
  DroneManager::OnStateChanged.Add(this, &DroneAntiAliasing::OnDroneState);
  _subscribed = true;
}

void DroneAntiAliasing::Unsubscribe() {
  if (_subscribed) DroneManager::OnStateChanged.Remove(this, &DroneAntiAliasing::OnDroneState);
  _subscribed = false;
}

void DroneAntiAliasing::OnDisable() {
  Unsubscribe();
  EndPhoto();
  Release();
}

void DroneAntiAliasing::OnDestroy() {
  Unsubscribe();
  EndPhoto();
  Release();
}

void DroneAntiAliasing::OnDroneState(bool entered) {
  if (entered) {
    Hold();
  } else {
    EndPhoto();
    Release();
  }
}

void DroneAntiAliasing::Hold() {
  // A second entry would otherwise record the drone's own mode as the one to restore.
  if (_held) return;
  Camera* camera = _camera ? _camera.get() : Camera::main();
  if (!camera) {
    engine::Debug::LogError("[DroneAntiAliasing] No camera to control: assign one, or tag the drone view's camera "
                            "as the main camera.");
    return;
  }
  auto* settings = camera->GetComponent<PipelineCameraData>();
  if (!settings) return;
  _owned = settings;
  _beforeDroneMode = settings->antialiasing;
  _beforeDroneQuality = settings->antialiasingQuality;
  // Set only once settings were found, so after a failed hold SetEnabled and Release do nothing.
  _held = true;
  if (!settings->renderPostProcessing)
    engine::Debug::LogWarning("[DroneAntiAliasing] Post-processing is off on " + camera->gameObject()->name() +
                              ", so SMAA will not run: the pipeline applies it inside the post-processing stack.");
  Apply(*settings, Mode::None, _onQuality);
  // Brings the switch in line with the mode just applied, without its change event.
  if (_switch) _switch->SetIsOnWithoutNotify(false);
}

void DroneAntiAliasing::Release() {
  if (!_held) return;
  if (_owned) Apply(*_owned, _beforeDroneMode, _beforeDroneQuality);
  _owned = nullptr;
  _held = false;
}

void DroneAntiAliasing::SetEnabled(bool on) {
  if (!_held) return;
  const Mode mode = on ? Mode::SubpixelMorphologicalAntiAliasing : Mode::None;
  // During a photo on the held camera the choice waits for the photo to end.
  if (_inPhoto && _photoTarget == _owned.get()) {
    // Rewrites what EndPhoto will restore: if the switch goes on during a photo begun with it off,
    // the photo ends in SMAA at _onQuality instead of None.
    _beforePhotoMode = mode;
    _beforePhotoQuality = _onQuality;
    return;
  }
  if (_owned) Apply(*_owned, mode, _onQuality);
}

void DroneAntiAliasing::BeginPhoto(Camera* camera) {
  if (_inPhoto) return;
  // A null camera means the held one; if nothing is held either, no photo begins.
  PipelineCameraData* target = camera ? camera->GetComponent<PipelineCameraData>() : _owned.get();
  if (!target) return;
  _photoTarget = target;
  _beforePhotoMode = target->antialiasing;
  _beforePhotoQuality = target->antialiasingQuality;
  _inPhoto = true;
  Apply(*target, Mode::SubpixelMorphologicalAntiAliasing, _photoQuality);
}

void DroneAntiAliasing::EndPhoto() {
  if (!_inPhoto) return;
  _inPhoto = false;
  if (_photoTarget) Apply(*_photoTarget, _beforePhotoMode, _beforePhotoQuality);
  _photoTarget = nullptr;
}
