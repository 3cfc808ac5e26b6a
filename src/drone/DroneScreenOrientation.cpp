/*
 * Turns the screen between portrait and landscape during drone mode and puts the player's settings
 * back afterwards. Capture must run before the first write to Screen, because Restore can only
 * return what was captured. Restore(true) goes back to landscape and keeps the capture for the
 * rest of the flight; Restore(false) ends it. The manager's state event drives both ends, and
 * Release does the closing part when the component is disabled or destroyed.
 */
#include "drone/DroneScreenOrientation.h"

#include "drone/DroneGyroLook.h"
#include "drone/DroneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Corvane::Drone {

using engine::Screen;
using engine::ScreenOrientation;

void DroneScreenOrientation::SetPortrait(bool portrait) {
  const bool old = portrait_;
  Capture();
  // Entering drone mode calls SetPortrait(false) with portrait_ already false; that must not
  // switch off a gyroscope look.
  if (portrait != old) {
    // The phone's axes turn with the screen: the gyroscope's base no longer holds.
    if (!gyroLookedUp_) {
      gyro_ = gameObject()->GetComponent<DroneGyroLook>();
      gyroLookedUp_ = true;
    }
    if (gyro_) gyro_->SetGyro(false);
  }
  portrait_ = portrait;
  // Restore(true) clears this again, so after the call it stays set only in portrait.
  lockedOrientation_ = true;
  if (portrait) {
    Screen::SetAutorotateToPortrait(true);
    Screen::SetOrientation(ScreenOrientation::Portrait);
  } else {
    Restore(true);
  }
  ApplyReferenceResolution();
  RefreshColor();
}

void DroneScreenOrientation::Capture() {
  // The first capture stands until Restore(false); a second one during the flight would record the
  // drone's own settings as the player's.
  if (capturedOrientation_) return;
  orientationBeforeDrone_ = Screen::orientation();
  autoPortrait_ = Screen::autorotateToPortrait();
  autoPortraitUpsideDown_ = Screen::autorotateToPortraitUpsideDown();
  autoLandscapeLeft_ = Screen::autorotateToLandscapeLeft();
  autoLandscapeRight_ = Screen::autorotateToLandscapeRight();
  capturedOrientation_ = true;
}

void DroneScreenOrientation::Restore(bool keep) {
  if (!capturedOrientation_) return;
  // The flags go back before the orientation, because the choice of landscape side below reads one
  // of them.
  Screen::SetAutorotateToPortrait(autoPortrait_);
  Screen::SetAutorotateToPortraitUpsideDown(autoPortraitUpsideDown_);
  Screen::SetAutorotateToLandscapeLeft(autoLandscapeLeft_);
  Screen::SetAutorotateToLandscapeRight(autoLandscapeRight_);
  const ScreenOrientation now = Screen::orientation();
  if (now == ScreenOrientation::Portrait || now == ScreenOrientation::PortraitUpsideDown) {
    // Portrait is left through a landscape side first. With AutoRotation captured and left
    // allowed, Restore(true) stops at LandscapeLeft, while Restore(false) goes on to AutoRotation.
    // A captured LandscapeRight is set right after in both cases.
    Screen::SetOrientation(Screen::autorotateToLandscapeLeft() ? ScreenOrientation::LandscapeLeft
                                                               : ScreenOrientation::LandscapeRight);
    // While the drone flies a free-turning screen stays held in landscape.
    if (!keep || orientationBeforeDrone_ != ScreenOrientation::AutoRotation) Screen::SetOrientation(orientationBeforeDrone_);
  } else {
    Screen::SetOrientation(orientationBeforeDrone_);
  }
  if (!keep) capturedOrientation_ = false;
  lockedOrientation_ = false;
  ApplyReferenceResolution();
}

void DroneScreenOrientation::ApplyReferenceResolution() {
  if (canvasScaler) canvasScaler->referenceResolution = portrait_ ? engine::Vector2{1080, 1920} : engine::Vector2{1920, 1080};
}

void DroneScreenOrientation::RefreshColor() {
  if (buttonGraphic) buttonGraphic->SetColor(portrait_ ? onColor : offColor);
}

void DroneScreenOrientation::WireButton() {
  // Called at each entry. The flag is set only after wiring succeeds, so an unassigned button is
  // reported again next time.
  if (buttonReady_) return;
  if (!toggleButton) {
    engine::Debug::LogWarning(
        "[Drone] Portrait Toggle is not assigned on DroneScreenOrientation — portrait cannot be toggled from the HUD.");
    return;
  }
  if (!buttonGraphic) buttonGraphic = toggleButton->gameObject()->GetComponentInChildren<engine::Text>(true);
  toggleButton->onClick.Clear();
  toggleButton->onClick.AddHandler(this, [this] { SetPortrait(!portrait_); });
  buttonReady_ = true;
}

void DroneScreenOrientation::OnEnable() { Subscribe(); }

void DroneScreenOrientation::Start() {
  Subscribe();
  if (!canvas)
    if (DroneManager* manager = DroneManager::instance()) canvas = manager->canvas;
}

void DroneScreenOrientation::Subscribe() {
  if (subscribed_) return;
  DroneManager::OnStateChanged.Add(this, &DroneScreenOrientation::DroneStateChanged);
  subscribed_ = true;
}

void DroneScreenOrientation::DroneStateChanged(bool entered) {
  if (entered) {
    Capture();
    WireButton();
    SetPortrait(false);
    return;
  }
  // Cleared before Restore, which picks the canvas's reference resolution from portrait_.
  portrait_ = false;
  Restore(false);
  RefreshColor();
}

void DroneScreenOrientation::Release() {
  if (subscribed_) DroneManager::OnStateChanged.Remove(this, &DroneScreenOrientation::DroneStateChanged);
  subscribed_ = false;
  // OnDestroy can follow OnDisable; the first call clears all three flags, so the second leaves
  // the screen alone.
  if (portrait_ || lockedOrientation_ || capturedOrientation_) {
    portrait_ = false;
    Restore(false);
  }
}

void DroneScreenOrientation::OnDisable() { Release(); }

void DroneScreenOrientation::OnDestroy() { Release(); }

}  // namespace Corvane::Drone
