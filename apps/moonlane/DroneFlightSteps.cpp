/*
 * Carries out the drone steps of a session over several frames. Parse checks a step's text; Run
 * then gets the same text every frame, finds the flying drone and hands over to one helper per
 * kind. A helper returns false while it needs more frames and true when it is finished, with the
 * reason in why if it failed. The caller keeps the begun flag between calls, which separates the
 * frame that acts from the later one that reports. The phone's tilt is shared state: tilt steps
 * move it and FeedPhone passes it to the sensor.
 */
#include "DroneFlightSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "HeadlessPlayer.h"
#include "drone/DroneController.h"
#include "drone/DroneFilters.h"
#include "drone/DroneGyroLook.h"
#include "drone/DroneHud.h"
#include "drone/DroneManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/AttitudeSensor.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace {

using Corvane::Drone::DroneController;
using Corvane::Drone::DroneHud;
using Corvane::Drone::DroneManager;
using Corvane::Drone::PostFX::DroneFilters;
using Kind = DroneFlightSteps::Kind;
using CameraMode = DroneManager::CameraMode;

// How the headless phone is held: tilted about its long edge by this many degrees, and where a
// tilt-phone step started from.
float phoneTilt = 0, tiltFrom = 0;
// A hand turns the phone over this long (a sudden jump reads as a glitch), then holds it still
// until the step reports the view.
constexpr double kTiltTurn = 0.5;
// Counted from the start of the step, not from the end of the turn: after 0.5 s of turning the
// phone is still for 1 s before the view is reported.
constexpr double kTiltHold = 1.5;

// A look step waits this long at most for the view to turn; the turn eases out.
constexpr double kLongestTurn = 5;
// Degrees that may remain on each axis for the view to count as turned.
constexpr float kTurnSettled = 0.5f;

// Accepts the text only if it holds exactly count numbers parted by spaces or tabs. With a count
// of 2, "10 -5" gives 10 and -5, while "10", "10 5 3" and "10 5x" give nullopt.
std::optional<std::vector<float>> Numbers(std::string_view text, size_t count) {
  std::vector<float> values;
  while (!text.empty()) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty()) break;
    // The last number has no blank after it, so the search gives npos and the minimum turns that
    // into the rest of the text.
    const size_t end = std::min(text.find_first_of(" \t"), text.size());
    float value = 0;
    auto [at, ec] = std::from_chars(text.data(), text.data() + end, value);
    // A number must use up its whole token, and from_chars also reads "inf" and "nan", which would
    // upset the range checks in Parse.
    if (ec != std::errc() || at != text.data() + end || !std::isfinite(value)) return std::nullopt;
    values.push_back(value);
    text.remove_prefix(end);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

DroneFilters* Filters(DroneManager& manager) { return manager.gameObject()->GetComponent<DroneFilters>(); }

void ReportFilter(const DroneFilters& filters) {
  std::printf("%s\n", engine::Format("[Drone] Look \"{0}\" ({1} of {2}), intensity {3:F2}, exposure {4:F2} EV.",
                                     filters.LabelOf(filters.Filter()), filters.Filter(), filters.FilterCount(),
                                     filters.Intensity(), filters.Exposure())
                          .c_str());
}

// Finishes in a single call whether it works or not, so it takes no begun flag; only why tells a
// failure from a success.
bool PickFilter(DroneManager& manager, std::string_view name, std::string& why) {
  DroneFilters* filters = Filters(manager);
  if (!filters) {
    why = "the drone has no photo looks";
    return true;
  }
  // Index 0 means no look, and the named ones run from 1 to FilterCount, so only a negative index
  // is an unknown name.
  const int index = name == "off" ? 0 : filters->IndexOf(std::string(name));
  if (index < 0) {
    std::string known;
    // Lists the looks that can be picked, parted by commas, so the message itself shows the valid
    // names.
    for (int i = 1; i <= filters->FilterCount(); ++i) known += (i > 1 ? ", " : "") + filters->LabelOf(i);
    why = "the drone has no look \"" + std::string(name) + "\" (" + known + ")";
    return true;
  }
  filters->SetFilter(static_cast<float>(index));
  ReportFilter(*filters);
  return true;
}

// The intensity and exposure rows of the camera panel, moved as the player would.
bool MoveRow(DroneManager& manager, bool intensity, float value, std::string& why) {
  DroneFilters* filters = Filters(manager);
  engine::Slider* row = !filters ? nullptr : intensity ? filters->_intensitySlider.get() : filters->_exposureSlider.get();
  if (!row) {
    why = intensity ? "the camera panel has no intensity row" : "the camera panel has no exposure row";
    return true;
  }
  if (!row->interactable()) {
    why = "the intensity row waits for a look to be picked";
    return true;
  }
  // The report that follows reads the values back from the filters rather than repeating the
  // number asked for.
  row->SetValue(value);
  ReportFilter(*filters);
  return true;
}

// The first call only sets the target and returns false, so at least one frame runs before the
// current angles are compared with it.
bool Look(DroneController& body, float yaw, float pitch, double elapsed, bool& begun) {
  if (!begun) {
    // SetLookAngles takes the pitch first, while the step's text and the parameters here have the
    // yaw first.
    body.SetLookAngles(pitch, yaw);
    begun = true;
    return false;
  }
  const bool settled = std::fabs(body.CurrentYaw() - body.TargetYaw()) < kTurnSettled &&
                       std::fabs(body.CurrentPitch() - body.TargetPitch()) < kTurnSettled;
  // Running out of time is not a failure: the step ends, why stays as it was, and the line shows
  // the angles actually reached.
  if (!settled && elapsed < kLongestTurn) return false;
  std::printf("%s\n", engine::Format("[Drone] Looking at yaw {0:F1}, pitch {1:F1} degrees.", body.CurrentYaw(),
                                     body.CurrentPitch())
                          .c_str());
  return true;
}

// The stick holds right, up and forward deflection and then the seconds to fly. For 0, 0.5, 1 and
// 3 the drone climbs at half stick and flies forward at full stick for three seconds.
bool Fly(DroneController& body, const std::vector<float>& stick, double elapsed, bool& begun) {
  begun = true;
  // The deflection is sent again on each call until the time is up, and the last call sends none.
  // The margin absorbs a tiny rounding shortfall in the elapsed time.
  if (elapsed + 1e-9 < stick[3]) {
    // Held for the whole step, as a thumb on the sticks would: x right, y up, z forward.
    body.Move({stick[0], stick[1], stick[2]});
    return false;
  }
  const engine::Vector3 at = body.transform()->position();
  std::printf("%s\n", engine::Format("[Drone] Flew to ({0:F1}, {1:F1}, {2:F1}).", at.x, at.y, at.z).c_str());
  return true;
}

bool CleanView(DroneManager& manager, bool on, bool& begun, std::string& why) {
  auto* hud = manager.gameObject()->GetComponent<DroneHud>();
  if (!hud) hud = engine::FindObjectOfType<DroneHud>();
  // The button was pressed on an earlier call, so the state is read back from the HUD instead of
  // being assumed from what was asked.
  if (begun) {
    std::printf("[Drone] Clean view %s: the HUD is %s.\n", hud && hud->CleanView() ? "on" : "off",
                hud && hud->CleanView() ? "hidden" : "shown");
    return true;
  }
  // Asking for the state the HUD is already in counts as a failure, because there is nothing to
  // press.
  if (hud && hud->CleanView() == on) {
    why = on ? "clean view is already on" : "clean view is already off";
    return true;
  }
  engine::GameObject* canvas = manager.canvas ? manager.canvas->gameObject() : nullptr;
  // The way back is looked for beside the HUD, not inside it, since clean view hides the HUD.
  if (!HeadlessPlayer::Press(canvas, on ? "HUD/Clean View" : "Show HUD")) {
    why = on ? "the drone HUD shows no clean view button" : "the drone canvas shows no way back to the HUD";
    return true;
  }
  begun = true;
  return false;
}

const char* ModeName(CameraMode mode) {
  switch (mode) {
    case CameraMode::None: return "none";
    case CameraMode::Car: return "car";
    case CameraMode::Point: return "point";
    case CameraMode::Gyro: return "gyro";
  }
  return "?";
}

// The headless phone has an attitude sensor; it joins the input system when a step first uses it.
engine::input::AttitudeSensor& Sensor() {
  if (auto* sensor = engine::input::AttitudeSensor::current()) return *sensor;
  return *engine::input::InputSystem::AddDevice<engine::input::AttitudeSensor>();
}

// Without a body the angles print as zero, but the camera mode is still reported.
void ReportView(DroneManager& manager) {
  const DroneController* body = manager.drone();
  std::printf("%s\n", engine::Format("[Drone] Camera follows {0}, looking at yaw {1:F1}, pitch {2:F1} degrees.",
                                     ModeName(manager.cameraMode()), body ? body->CurrentYaw() : 0,
                                     body ? body->CurrentPitch() : 0)
                          .c_str());
}

// The HUD button that leads to a camera mode, or leaves it when pressed again.
const char* ButtonOf(CameraMode mode) {
  switch (mode) {
    case CameraMode::Car: return "HUD/Focus Car";
    case CameraMode::Point: return "HUD/Focus Point";
    case CameraMode::Gyro: return "HUD/Gyro Toggle";
    // No button stands for None; Press looks up the button of the current mode instead.
    case CameraMode::None: break;
  }
  return nullptr;
}

// Presses on one call and reports on the next, after a frame has run with the new mode. With the
// camera on the car, a wish for None presses "HUD/Focus Car" a second time.
bool Press(DroneManager& manager, CameraMode want, bool& begun, std::string& why) {
  if (begun) {
    ReportView(manager);
    return true;
  }
  const CameraMode now = manager.cameraMode();
  // Already being in the wanted mode is a success here, reported without a press; pressing the lit
  // button would leave the mode.
  if (now == want) {
    ReportView(manager);
    return true;
  }
  // The sensor is added before the press, so the input system already has one when the button's
  // handler runs.
  if (want == CameraMode::Gyro) Sensor();
  // None is the lit button pressed again.
  const char* button = ButtonOf(want == CameraMode::None ? now : want);
  engine::GameObject* canvas = manager.canvas ? manager.canvas->gameObject() : nullptr;
  if (!button || !HeadlessPlayer::Press(canvas, button)) {
    why = "the drone HUD shows no such button";
    return true;
  }
  begun = true;
  return false;
}

bool TiltPhone(DroneManager& manager, float degrees, double elapsed, bool& begun) {
  if (!begun) {
    Sensor();
    // Starts from how the phone is held now, so a second tilt step continues from the first
    // instead of jumping.
    tiltFrom = phoneTilt;
    std::printf("%s\n", engine::Format("Player tilts the phone to {0:F0} degrees.", degrees).c_str());
    begun = true;
  }
  // Moves evenly and then stays put, because the share is capped at 1: from 0 to 40 degrees the
  // phone is at 20 after 0.25 s and at 40 from 0.5 s on.
  phoneTilt = tiltFrom + (degrees - tiltFrom) * static_cast<float>(std::min(1.0, elapsed / kTiltTurn));
  if (elapsed < kTiltHold) return false;
  ReportView(manager);
  return true;
}

}  // namespace

// Tilt steps change only the stored angle, and this call is what brings it to the sensor, so it
// has to run alongside Run for a tilt to reach the view.
void DroneFlightSteps::FeedPhone() {
  auto* sensor = engine::input::AttitudeSensor::current();
  if (sensor && sensor->enabled()) sensor->SetAttitude(engine::Quaternion::Euler(phoneTilt, 0, 0));
}

// Steps that take a word return an empty list when the word fits, so nullopt alone means a misfit.
// A look's name is only checked for being present; whether the drone has it is settled in
// PickFilter.
std::optional<std::vector<float>> DroneFlightSteps::Parse(Kind kind, std::string_view text, std::string& why) {
  switch (kind) {
    case Kind::Filter:
      if (text.empty()) {
        why = "filter needs a look's name, or off";
        return std::nullopt;
      }
      return std::vector<float>{};
    case Kind::CleanView:
      if (text != "on" && text != "off") {
        why = "clean-view takes on or off";
        return std::nullopt;
      }
      return std::vector<float>{};
    case Kind::Focus:
      if (text != "car" && text != "point" && text != "none") {
        why = "focus takes car, point or none";
        return std::nullopt;
      }
      return std::vector<float>{};
    case Kind::Gyro:
      if (text != "on" && text != "off") {
        why = "gyro takes on or off";
        return std::nullopt;
      }
      return std::vector<float>{};
    case Kind::TiltPhone:
      if (auto tilt = Numbers(text, 1); tilt && std::fabs((*tilt)[0]) <= 180) return tilt;
      why = "tilt-phone needs a number of degrees from -180 to 180";
      return std::nullopt;
    case Kind::Intensity:
      if (auto k = Numbers(text, 1); k && (*k)[0] >= 0 && (*k)[0] <= DroneFilters::SliderMax) return k;
      why = "intensity needs a number from 0 to 2";
      return std::nullopt;
    case Kind::Exposure:
      if (auto ev = Numbers(text, 1); ev && (*ev)[0] >= -3 && (*ev)[0] <= 3) return ev;
      why = "exposure needs a number of EV from -3 to 3";
      return std::nullopt;
    case Kind::Look:
      if (auto angles = Numbers(text, 2); angles && std::fabs((*angles)[0]) <= 360 &&
                                          std::fabs((*angles)[1]) <= DroneController::PitchLimit)
        return angles;
      why = "look needs a yaw from -360 to 360 and a pitch from -88 to 88 degrees";
      return std::nullopt;
    case Kind::Fly:
      // A flight of zero seconds is refused, while exactly 600 is allowed.
      if (auto fly = Numbers(text, 4); fly && std::fabs((*fly)[0]) <= 1 && std::fabs((*fly)[1]) <= 1 &&
                                       std::fabs((*fly)[2]) <= 1 && (*fly)[3] > 0 && (*fly)[3] <= 600)
        return fly;
      why = "fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600";
      return std::nullopt;
  }
  return std::nullopt;
}

bool DroneFlightSteps::Flying() {
  const DroneManager* manager = DroneManager::instance();
  return manager && manager->Enabled();
}

std::string DroneFlightSteps::DescribeLook() {
  DroneManager* manager = DroneManager::instance();
  const DroneFilters* filters = manager && manager->Enabled() ? Filters(*manager) : nullptr;
  if (!filters) return {};
  return engine::Format("look \"{0}\" ({1} of {2})", filters->LabelOf(filters->Filter()), filters->Filter(),
                        filters->FilterCount());
}

std::string DroneFlightSteps::DescribeHud() {
  DroneManager* manager = DroneManager::instance();
  if (!manager || !manager->Enabled()) return {};
  // A panel that cannot be found reads as closed, the same as one that is switched off.
  const engine::Transform* panel =
      manager->canvas ? manager->canvas->transform()->Find("HUD/Camera Panel") : nullptr;
  return engine::Format("camera follows {0}, camera panel {1}, {2}", ModeName(manager->cameraMode()),
                        panel && panel->gameObject()->activeSelf() ? "open" : "closed", DescribeLook());
}

bool DroneFlightSteps::Run(Kind kind, std::string_view text, double elapsed, bool& begun, std::string& why) {
  DroneManager* manager = DroneManager::instance();
  if (!manager || !manager->Enabled()) {
    why = "the drone is not flying";
    return true;
  }
  // The text must already have passed Parse for the same kind: the reason is dropped here, and a
  // misfit would leave the list empty.
  std::string unused;
  const std::vector<float> numbers = Parse(kind, text, unused).value_or(std::vector<float>{});
  DroneController* body = manager->drone();
  // Only these two kinds dereference the body; the others work through the manager and can do
  // without it.
  if ((kind == Kind::Look || kind == Kind::Fly) && !body) {
    why = "the drone has no body to fly";
    return true;
  }
  switch (kind) {
    case Kind::Filter: return PickFilter(*manager, text, why);
    case Kind::Intensity: return MoveRow(*manager, true, numbers.at(0), why);
    case Kind::Exposure: return MoveRow(*manager, false, numbers.at(0), why);
    case Kind::Look: return Look(*body, numbers.at(0), numbers.at(1), elapsed, begun);
    case Kind::Fly: return Fly(*body, numbers, elapsed, begun);
    case Kind::CleanView: return CleanView(*manager, text == "on", begun, why);
    case Kind::Focus:
      return Press(*manager, text == "car" ? CameraMode::Car : text == "point" ? CameraMode::Point : CameraMode::None,
                   begun, why);
    case Kind::Gyro: {
      // Begun is tested before the mode, because after a successful switch-off the mode is no
      // longer Gyro and the check below would call that a failure.
      if (begun || text == "on") return Press(*manager, text == "on" ? CameraMode::Gyro : CameraMode::None, begun, why);
      // Press with None would press the lit button of whatever mode is on, so without this check
      // "gyro off" would drop the focus on a car or point.
      if (manager->cameraMode() != CameraMode::Gyro) {
        why = "the gyroscope look is not on";
        return true;
      }
      return Press(*manager, CameraMode::None, begun, why);
    }
    case Kind::TiltPhone: return TiltPhone(*manager, numbers.at(0), elapsed, begun);
  }
  return true;
}
