/*
 * Steers the drone's look with the phone's attitude sensor. SetGyro switches it: Begin restarts
 * the sensor and saves the look, tilt and smoothness, and End puts them back. While on, Update
 * takes the first usable sample as a base and then writes the base look plus the rotation since
 * that sample. Input from elsewhere is found by comparing the controller's targets with the values
 * last written, and is moved into the base. A change of screen orientation or too large a step
 * leads to a new base, so the view carries on from where it is.
 */
#include "drone/DroneGyroLook.h"

#include <cmath>
#include <string>

#include "drone/DroneController.h"
#include "drone/DroneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/AttitudeSensor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Corvane::Drone {

namespace {

using engine::ScreenOrientation;

const char* NameOf(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
    default: return "Unknown";
  }
}

std::string EulerText(const engine::Quaternion& q) {
  const engine::Vector3 e = q.eulerAngles();
  return engine::Format("({0:F1}, {1:F1}, {2:F1})", e.x, e.y, e.z);
}

bool IsPortrait(ScreenOrientation o) { return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown; }
bool IsLandscape(ScreenOrientation o) { return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight; }

}  // namespace

// Folds an angle of 0 or more into -180..180, so a small turn the other way reads as small: 350
// becomes -10.
float DroneGyroLook::Signed(float angle) {
  const float r = std::fmod(angle, 360.0f);
  return r > 180 ? r - 360 : r;
}

// Makes a folded angle continuous by counting turns. Going from 170 to -170 is a change of -340,
// so a turn is added and the result is 190. This holds as long as the angle moves less than half a
// turn between calls. previous keeps the folded value, not the result.
float DroneGyroLook::Unwrap(float raw, float& previous, int& turns) {
  if (raw - previous > 180)
    --turns;
  else if (raw - previous < -180)
    ++turns;
  previous = raw;
  return raw + 360.0f * static_cast<float>(turns);
}

// Read as x, y, z, w, these are turns about z: 180 degrees for upside down, -90 for LandscapeLeft
// and 90 for LandscapeRight. Other values count as upright portrait.
engine::Quaternion DroneGyroLook::OrientationRotation(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::PortraitUpsideDown: return {0, 0, 1, 0};
    case ScreenOrientation::LandscapeLeft: return {0, 0, 0.70710677f, -0.70710677f};
    case ScreenOrientation::LandscapeRight: return {0, 0, -0.70710677f, -0.70710677f};
    default: return engine::Quaternion::identity();
  }
}

// Keeps the reported orientation only when it fits the shape of the screen. LandscapeLeft on
// 1080x1920 becomes Portrait, and Portrait on 1920x1080 becomes the last landscape seen. A square
// screen counts as landscape.
ScreenOrientation DroneGyroLook::Resolve(ScreenOrientation reported, int width, int height, ScreenOrientation lastLandscape) {
  const bool tall = height > width;
  if (IsPortrait(reported) && tall) return reported;
  if (IsLandscape(reported) && !tall) return reported;
  return tall ? ScreenOrientation::Portrait : lastLandscape;
}

bool DroneGyroLook::IsSupported() { return engine::input::AttitudeSensor::current() != nullptr; }

void DroneGyroLook::SetGyro(bool on) {
  // Makes repeated calls harmless, which OnDisable followed by OnDestroy relies on. If Begin
  // fails, gyroOn_ stays false and the manager is not notified.
  if (on == gyroOn_) return;
  if (!on)
    End();
  else if (!Begin())
    return;
  RefreshColor();
  if (DroneManager* manager = DroneManager::instance()) manager->NotifyGyroState(gyroOn_);
}

// The next Update takes a new base from the look as it then stands. The request is forgotten too,
// so the step check does not compare across two bases.
void DroneGyroLook::DropBase() {
  hasBase_ = false;
  hasRequest_ = false;
}

bool DroneGyroLook::Begin() {
  auto* sensor = engine::input::AttitudeSensor::current();
  if (!sensor) {
    engine::Debug::LogWarning("[Drone] No attitude sensor on this device — gyro look unavailable.");
    return false;
  }
  // A fresh start of the sensor.
  if (sensor->enabled()) sensor->SetEnabled(false);
  sensor->SetEnabled(true);
  // Update waits for a sample newer than this, so a reading left from before the restart cannot
  // become the base.
  enableUpdateTime_ = sensor->lastUpdateTime();
  waitStart_ = engine::Time::unscaledTime();
  warnedNoSamples_ = false;

  DroneManager* manager = DroneManager::instance();
  DroneController* controller = manager ? manager->drone() : nullptr;
  lookBeforeGyro_ = controller && controller->virtualCamera ? controller->virtualCamera->transform()->rotation()
                                                            : engine::Quaternion::identity();
  tiltBeforeGyro_ = manager ? manager->Tilt() : 0;
  // Remembers whether roll was in use at the start, so End leaves the tilt alone if it was not,
  // even if useRoll changes meanwhile.
  tiltCaptured_ = useRoll;
  hasBase_ = false;
  hasRequest_ = false;
  gyroOn_ = true;
  // The flag guards the saved value: saving twice would store the gyro's own smoothness as the one
  // to restore.
  if (controller && !smoothnessOverridden_) {
    smoothnessBeforeGyro_ = controller->rotationSmoothness;
    controller->rotationSmoothness = gyroRotationSmoothness;
    smoothnessOverridden_ = true;
  }
  if (controller) {
    // The controller takes whole turns off its yaw; the base follows so the camera never spins round.
    wrapSource_ = controller;
    wrapHandler_ = controller->YawWrapped.AddHandler(this, [this](float turns) { YawWrapped(turns); });
  }
  return true;
}

// The amount is in degrees. If 720 is taken off a yaw of 725, all three values drop by 720 as
// well, so the wrap looks neither like stick input nor like a jump in the step check.
void DroneGyroLook::YawWrapped(float turns) {
  baseYaw_ -= turns;
  writtenYaw_ -= turns;
  requestYaw_ -= turns;
}

void DroneGyroLook::End() {
  if (auto* sensor = engine::input::AttitudeSensor::current(); sensor && sensor->enabled()) sensor->SetEnabled(false);
  hasBase_ = false;
  hasRequest_ = false;
  gyroOn_ = false;
  // Uses the controller remembered in Begin, since the manager may hold a different drone by now.
  if (wrapSource_) wrapSource_->YawWrapped.RemoveHandler(wrapHandler_);
  wrapSource_ = nullptr;
  RestoreSmoothness();
  DroneManager* manager = DroneManager::instance();
  // The look and tilt go back only while drone mode is still on; when it has ended there is no
  // drone view to return.
  if (returnToStartOnDisable && manager && manager->Enabled()) {
    if (DroneController* controller = manager->drone()) controller->SetLookTarget(lookBeforeGyro_);
    if (tiltCaptured_) manager->SetTilt(tiltBeforeGyro_);
  }
  tiltCaptured_ = false;
}

void DroneGyroLook::RestoreSmoothness() {
  DroneManager* manager = DroneManager::instance();
  if (DroneController* controller = manager ? manager->drone() : nullptr; controller && smoothnessOverridden_)
    controller->rotationSmoothness = smoothnessBeforeGyro_;
  // Cleared even when the controller is gone, so the next Begin saves a fresh value.
  smoothnessOverridden_ = false;
}

engine::Quaternion DroneGyroLook::Compensation(ScreenOrientation& reported, ScreenOrientation& resolved) {
  reported = engine::Screen::orientation();
  if (IsLandscape(reported)) lastLandscape_ = reported;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  resolved = Resolve(reported, width, height, lastLandscape_);
  // Takes off the rotation for the reported orientation and puts on the one for the resolved
  // orientation. When they agree this is no rotation; LandscapeLeft reported on a portrait screen
  // gives 90 degrees about z.
  engine::Quaternion fix = engine::Quaternion::Inverse(OrientationRotation(reported)) * OrientationRotation(resolved);
  if (portraitRollOffset != 0 && height > width) fix = fix * engine::Quaternion::Euler(0, 0, portraitRollOffset);
  return fix;
}

void DroneGyroLook::Update() {
  if (!gyroOn_) return;
  DroneManager* manager = DroneManager::instance();
  if (!manager || !manager->Enabled()) return;
  auto* sensor = engine::input::AttitudeSensor::current();
  DroneController* controller = manager->drone();
  if (!sensor || !controller) return;

  // No new sample since the start. After the delay this is logged once per start, as Begin clears
  // the flag.
  if (sensor->lastUpdateTime() <= enableUpdateTime_) {
    if (!warnedNoSamples_ && engine::Time::unscaledTime() - waitStart_ >= SilentWarningDelay) {
      warnedNoSamples_ = true;
      engine::Debug::LogWarning(std::string("[Drone] Gyro is on but the attitude sensor has reported nothing in ") +
                                engine::Format("{0} seconds — check the device's motion permission.", SilentWarningDelay));
    }
    return;
  }
  const engine::Quaternion raw = sensor->attitude();
  // An all-zero quaternion is no rotation, so no angles can be taken from it.
  if (raw.x == 0 && raw.y == 0 && raw.z == 0 && raw.w == 0) return;

  ScreenOrientation reported, resolved;
  const engine::Quaternion fix = Compensation(reported, resolved);
  const engine::Quaternion used = raw * fix;
  const bool landscape = engine::Screen::width() >= engine::Screen::height();
  // The base is tied to the orientation and screen shape it was taken in. Once either changes, the
  // attitude is read through other axes and the difference to the old base would look like a real
  // turn. Nothing is written in this frame.
  if (!hasBase_ || reported != baseOrientation_ || landscape != baseLandscape_) {
    CaptureBase(raw, used, reported, resolved, fix, *controller, *manager);
    return;
  }

  // Sticks, drags and pad moved the look since the last write: the phone adds to where they left it.
  basePitch_ += controller->TargetPitch() - writtenPitch_;
  const float d = controller->TargetYaw() - writtenYaw_;
  // Drops whole turns from the difference, so a yaw that was wrapped elsewhere is not taken for
  // input: 365 counts as 5.
  baseYaw_ += d - 360.0f * std::nearbyint(d / 360.0f);
  if (useRoll) baseTilt_ += manager->Tilt() - writtenTilt_;

  // Rotation since the base, seen in the base's own axes; at the moment of capture it is zero on
  // all three.
  const engine::Vector3 e = (engine::Quaternion::Inverse(baseAttitude_) * used).eulerAngles();
  const float pitch = Signed(e.x);
  // Yaw and roll may pass 180 degrees, where the folded angle flips sign; unwrapping lets the look
  // keep turning the same way.
  const float yawU = Unwrap(Signed(e.y), prevRawYaw_, yawTurns_);
  const float rollU = Unwrap(Signed(e.z), prevRawRoll_, rollTurns_);

  const float newYaw = baseYaw_ + (invertYaw ? -yawU : yawU) * sensitivity;
  const float newPitch = basePitch_ - (invertPitch ? -pitch : pitch) * sensitivity;
  float newTilt = baseTilt_;
  if (useRoll)
    newTilt = engine::Mathf::Clamp(baseTilt_ + rollSensitivity * (invertRoll ? -rollU : rollU), -rollLimit, rollLimit);

  // Compares with the previous request, not with the written values, so a pitch held at its limit
  // does not count as a jump. Input merged into the base above is part of the step. A
  // maxStepDegrees of 0 or less turns the check off, and the first request after a new base has
  // nothing to compare with.
  const bool rejected = maxStepDegrees > 0 && hasRequest_ &&
                        (std::fabs(newPitch - requestPitch_) > maxStepDegrees ||
                         std::fabs(newYaw - requestYaw_) > maxStepDegrees ||
                         std::fabs(newTilt - requestTilt_) > maxStepDegrees);
  requestPitch_ = newPitch;
  requestYaw_ = newYaw;
  requestTilt_ = newTilt;
  hasRequest_ = true;
  if (rejected) {
    // A jump is a glitch or a re-grip: start again from the look as it stands.
    DropBase();
    return;
  }
  controller->SetTargetYaw(newYaw);
  // Stores the clamped pitch because that is what the controller receives. With a limit of 80 and
  // a request of 85, storing 85 would look like a stick move of -5 in the next frame.
  writtenPitch_ = engine::Mathf::Clamp(newPitch, -DroneController::PitchLimit, DroneController::PitchLimit);
  controller->SetTargetPitch(writtenPitch_);
  writtenYaw_ = newYaw;
  if (useRoll) {
    manager->SetTilt(newTilt);
    // Read back from the manager, so a tilt it has altered is not mistaken for input in the next
    // frame.
    writtenTilt_ = manager->Tilt();
  }
}

// Makes the current look and attitude the new zero point. Base and written values start equal, so
// the next Update sees no outside input, and the turn counters restart because the relative angles
// do.
void DroneGyroLook::CaptureBase(const engine::Quaternion& raw, const engine::Quaternion& used, ScreenOrientation reported,
                                ScreenOrientation resolved, const engine::Quaternion& fix, DroneController& controller,
                                DroneManager& manager) {
  baseAttitude_ = used;
  basePitch_ = writtenPitch_ = controller.TargetPitch();
  baseYaw_ = writtenYaw_ = controller.TargetYaw();
  baseTilt_ = writtenTilt_ = manager.Tilt();
  hasRequest_ = false;
  prevRawYaw_ = prevRawRoll_ = 0;
  yawTurns_ = rollTurns_ = 0;
  baseOrientation_ = reported;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // Must stay the same test as in Update; if they differed on a square screen, a new base would be
  // taken in each frame and the look would not move.
  baseLandscape_ = width >= height;
  hasBase_ = true;
  if (logOrientation)
    engine::Debug::Log(engine::Format("[Drone] Gyro reference — reported={0}, resolved={1}, ", NameOf(reported),
                                      NameOf(resolved)) +
                       engine::Format("fix={0}, size={1}x{2}, ", EulerText(fix), width, height) +
                       engine::Format("raw={0}, used={1}, ", EulerText(raw), EulerText(used)) +
                       engine::Format("base p/y/t={0:F1}/{1:F1}/{2:F1}", basePitch_, baseYaw_, baseTilt_));
  // Begin does not clear this flag, so switching the gyro off and on does not repeat the warning.
  if (reported != resolved && !warnedCompensation_) {
    warnedCompensation_ = true;
    engine::Debug::LogWarning(std::string("[Drone] Gyro: ") + "Screen.orientation" +
                              engine::Format(" reports {0} while the ", NameOf(reported)) +
                              engine::Format("screen is {0}x{1}. Reading the device ", width, height) +
                              engine::Format("through {0} instead — without this, pitch and yaw swap.", NameOf(resolved)));
  }
}

void DroneGyroLook::RefreshColor() {
  if (buttonGraphic) buttonGraphic->SetColor(gyroOn_ ? onColor : offColor);
}

// Runs on each entry into drone mode until it succeeds. buttonReady_ is set at the very end, so a
// toggle that is assigned later still gets wired.
void DroneGyroLook::WireButton() {
  if (buttonReady_) return;
  if (!canvas)
    if (DroneManager* manager = DroneManager::instance()) canvas = manager->canvas;
  if (!toggleButton) {
    engine::Debug::LogWarning(
        "[Drone] Gyro Toggle is not assigned on DroneGyroLook — the gyro cannot be switched on from the HUD.");
    return;
  }
  // Without an assigned graphic, the button's text shows the on and off colours.
  if (!buttonGraphic) buttonGraphic = toggleButton->gameObject()->GetComponentInChildren<engine::Text>(true);
  // The button does only this: no listeners copied from elsewhere.
  toggleButton->onClick.Clear();
  toggleButton->onClick.AddHandler(this, [this] { Clicked(); });
  RefreshColor();
  buttonReady_ = true;
}

void DroneGyroLook::Clicked() {
  if (DroneManager* manager = DroneManager::instance())
    manager->ToggleGyro();
  else
    SetGyro(!gyroOn_);
}

void DroneGyroLook::OnEnable() { Subscribe(); }

void DroneGyroLook::Start() {
  // Does nothing if OnEnable has already subscribed; the flag prevents a second handler.
  Subscribe();
  if (!canvas)
    if (DroneManager* manager = DroneManager::instance()) canvas = manager->canvas;
}

void DroneGyroLook::OnDisable() {
  // Unsubscribes first, so no drone state change can reach this object while the gyro shuts down.
  Unsubscribe();
  SetGyro(false);
}

void DroneGyroLook::OnDestroy() {
  Unsubscribe();
  SetGyro(false);
}

void DroneGyroLook::Subscribe() {
  if (subscribed_) return;
  DroneManager::OnStateChanged.Add(this, &DroneGyroLook::DroneStateChanged);
  subscribed_ = true;
}

void DroneGyroLook::Unsubscribe() {
  if (subscribed_) DroneManager::OnStateChanged.Remove(this, &DroneGyroLook::DroneStateChanged);
  subscribed_ = false;
}

// Leaving drone mode switches the gyro off, and entering does not switch it on again; that takes a
// new call to SetGyro.
void DroneGyroLook::DroneStateChanged(bool entered) {
  if (entered) {
    WireButton();
    RefreshColor();
  } else {
    SetGyro(false);
  }
}

}  // namespace Corvane::Drone
