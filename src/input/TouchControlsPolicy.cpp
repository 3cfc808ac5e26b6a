/*
 * Decides whether the driving controls are shown from a cached preference and the last used
 * device. A reset drops the cache, so the next query reads the preference again.
 */
#include "input/TouchControlsPolicy.h"

#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "input/InputDeviceTracker.h"

namespace GameInput {
namespace {

bool autoHide = true;
bool loaded = false;

const bool registered = engine::OnReset([] {
  autoHide = true;
  loaded = false;
});

}  // namespace

bool TouchControlsPolicy::AutoHide() {
  if (!loaded) {
    autoHide = engine::PlayerPrefs::GetInt(PrefsKey, 1) == 1;
    loaded = true;
  }
  return autoHide;
}

void TouchControlsPolicy::SetAutoHide(bool value) {
  autoHide = value;
  // Marks the cache as valid, so a later `AutoHide` does not read over it.
  loaded = true;
  engine::PlayerPrefs::SetInt(PrefsKey, value ? 1 : 0);
}

bool TouchControlsPolicy::ShowDrivingControls() {
  return !AutoHide() || InputDeviceTracker::Current() == InputDeviceKind::Touch;
}

}  // namespace GameInput
