#include "scenarios/HeadlessDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleJoystickControl.h"
#include "engine/vehicle/VehicleSteeringWheelControl.h"
#include "engine/vehicle/VehicleTouchButton.h"
#include "input/Kinemo_MobileInputs.h"
#include "vehicle/Kinemo_Settings.h"

namespace {

// Digital keys: inside this band round the wanted steer the driver lets the keys go.
constexpr float KeyDeadBand = 0.01f;
constexpr float Wheelbase = 2.6f;
// Steering lock at standstill and at 140 km/h, degrees.
constexpr float LockStanding = 40, LockFast = 12;
// Hard braking on a dry road, m/s².
constexpr float BrakingDeceleration = 6;
constexpr float CarHalfLength = 2.5f;
constexpr float StandstillKmh = 3;
// A ramming driver this close behind a car has touched it; it then brakes this long.
constexpr float ContactGap = 1.5f;
constexpr float BackOffSeconds = 2.5f;
// The phone tilted sideways by this much (in g, about 17 degrees) asks for full lock at the
// default sensitivity; the game's own tilt sensitivity scales what it does.
constexpr float TiltForFullLock = 0.3f;
// How fast the driver adapts its hand to how much the car steers, per second.
constexpr float SteerAdaptRate = 3;
// Fingers: the right thumb on the pedals, the left on the steering, a third for the handbrake.
constexpr int PedalFinger = 0, SteeringFinger = 1, HandbrakeFinger = 2;

HeadlessDriver::Device defaultDevice = HeadlessDriver::Device::Keyboard;

engine::Vector2 Centre(engine::GameObject* control) {
  std::array<engine::Vector3, 4> corners;
  engine::RectTransform::Ensure(control)->GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

float Radius(engine::GameObject* control) {
  engine::Vector2 size = engine::RectTransform::Ensure(control)->rect().size();
  return std::min(size.x, size.y) * 0.5f;
}

template <class T>
engine::GameObject* Shown(const engine::Ref<T>& control) {
  return control && control->gameObject()->activeInHierarchy() ? control->gameObject() : nullptr;
}

const char* SchemeName(engine::vehicle::MobileController scheme) {
  using engine::vehicle::MobileController;
  switch (scheme) {
    case MobileController::TouchScreen: return "touch buttons";
    case MobileController::Gyro: return "tilt";
    case MobileController::SteeringWheel: return "steering wheel";
    case MobileController::Joystick: return "joystick";
  }
  return "?";
}

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v.magnitude() > 0 ? v.normalized() : engine::Vector3::forward();
}

}  // namespace

HeadlessDriver::Device HeadlessDriver::DefaultDevice() { return defaultDevice; }
void HeadlessDriver::SetDefaultDevice(Device device) { defaultDevice = device; }

std::optional<HeadlessDriver::Device> HeadlessDriver::PhoneDevice(std::string_view name) {
  if (name == "touch") return Device::Touch;
  if (name == "tilt") return Device::Tilt;
  if (name == "wheel") return Device::Wheel;
  if (name == "joystick") return Device::Joystick;
  return std::nullopt;
}

HeadlessDriver::HeadlessDriver(Device device) : kind_(device) {
  using namespace engine::input;
  if (device == Device::Keyboard) device_ = InputSystem::AddDevice<Keyboard>();
  else if (device == Device::Gamepad) device_ = InputSystem::AddDevice<Gamepad>();
  else device_ = InputSystem::AddDevice<Touchscreen>();
  // The game switches the sensor on when it steers by tilt.
  if (device == Device::Tilt) accelerometer_ = InputSystem::AddDevice<Accelerometer>();
}

// Its keys and fingers go with it: a held throttle or brake must not stay pressed for the next driver.
HeadlessDriver::~HeadlessDriver() {
  for (int finger : {PedalFinger, SteeringFinger, HandbrakeFinger}) Finger(finger, nullptr);
  engine::input::InputSystem::RemoveDevice(device_);
  if (accelerometer_) engine::input::InputSystem::RemoveDevice(accelerometer_);
}

void HeadlessDriver::Hold(std::string control, float value, float at, float seconds) {
  schedule_.push_back({std::move(control), value, at, at + seconds});
}

void HeadlessDriver::Drive(engine::vehicle::VehicleController* car, float laneWidth, int lanesEachSide) {
  car_ = car;
  lane_ = 0;
  laneWidth_ = laneWidth;
  lanesEachSide_ = lanesEachSide;
  lowestLane_ = -lanesEachSide;
  drivenFrom_ = engine::Time::frameCount();
  if (!car) return;
  engine::Transform* t = car->transform();
  origin_ = t->position();
  along_ = Flat(t->forward());
  across_ = engine::Vector3::Cross(engine::Vector3::up(), along_);
}

void HeadlessDriver::SetRamming(bool ram) {
  ramming_ = ram;
  backOffUntil_ = -1;
}

void HeadlessDriver::Update() {
  Autopilot();
  for (const std::string& control : tapped_) device_->SetControl(control, 0.0f);
  tapped_.clear();
  for (std::string& control : taps_) {
    device_->SetControl(control, 1.0f);
    tapped_.push_back(std::move(control));
  }
  taps_.clear();
  float now = engine::Time::time();
  for (Press& press : schedule_) {
    if (press.released) continue;
    if (now >= press.until) {
      device_->SetControl(press.control, 0.0f);
      press.released = true;
    } else if (now >= press.from) {
      device_->SetControl(press.control, press.value);
    }
  }
}

float HeadlessDriver::ClearAhead(float lateralOffset, float lookAhead) const {
  engine::Transform* t = car_->transform();
  engine::Vector3 from = t->position() + across_ * lateralOffset + along_ * CarHalfLength + engine::Vector3::up() * 0.8f;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, along_, hit, lookAhead)) return std::numeric_limits<float>::infinity();
  return hit.distance;
}

void HeadlessDriver::Autopilot() {
  if (!car_) return;
  ReportControls();
  engine::vehicle::VehicleController* car = car_.get();
  engine::Transform* t = car->transform();
  float speed = std::max(car->absoluteSpeed / 3.6f, 0.0f);
  float lookAhead = std::max(20.0f, speed * 3.0f);
  float stopping = speed * speed / (2 * BrakingDeceleration) + 8;

  // Where the car stands across the road, and which lane it wants.
  float offset = engine::Vector3::Dot(t->position() - origin_, across_);
  float laneOffset = lane_ * laneWidth_;
  float ahead = ClearAhead(laneOffset - offset, lookAhead);
  if (ramming_) {
    // Heads for the nearest car ahead in its own or a neighbouring lane.
    float nearest = ahead;
    for (int side : {-1, 1}) {
      int candidate = lane_ + side;
      if (candidate < lowestLane_ || candidate > lanesEachSide_) continue;
      float there = ClearAhead(candidate * laneWidth_ - offset, lookAhead * 2);
      if (there < nearest) {
        nearest = there;
        lane_ = candidate;
      }
    }
    laneOffset = lane_ * laneWidth_;
  } else if (ahead < lookAhead) {
    for (int side : {-1, 1}) {
      int candidate = lane_ + side;
      if (candidate < lowestLane_ || candidate > lanesEachSide_) continue;
      if (ClearAhead(candidate * laneWidth_ - offset, lookAhead) >= lookAhead) {
        lane_ = candidate;
        laneOffset = lane_ * laneWidth_;
        break;
      }
    }
  }
  // Once stopped behind a blockage it waits there instead of creeping up to it.
  float blockedAt = ClearAhead(laneOffset - offset, lookAhead);
  braking_ = !ramming_ && (blockedAt < stopping || (braking_ && blockedAt < stopping + 10));
  if (ramming_) {
    // Touching at the same speed dents nothing: drop back to charge again with speed to spare.
    const float now = engine::Time::time();
    if (backOffUntil_ < 0 && blockedAt < ContactGap) backOffUntil_ = now + BackOffSeconds;
    if (backOffUntil_ >= 0 && now >= backOffUntil_) backOffUntil_ = -1;
    braking_ = backOffUntil_ >= 0;
  }

  // Aim at a point on the lane's centre line a little way ahead, as a driver looks down the road.
  float lookDistance = std::max(10.0f, speed * 1.0f);
  engine::Vector3 forward = Flat(t->forward());
  float sideways = laneOffset - offset;
  engine::Vector3 toTarget = along_ * lookDistance + across_ * sideways;
  float sinAngle = engine::Vector3::Dot(engine::Vector3::Cross(forward, toTarget.normalized()), engine::Vector3::up());
  float wheelAngle = std::atan(2 * Wheelbase * sinAngle / lookDistance) * engine::Mathf::Rad2Deg;
  float lock = LockStanding + (LockFast - LockStanding) * engine::Mathf::Clamp01(car->absoluteSpeed / 140);
  Steer(engine::Mathf::Clamp(wheelAngle / lock, -1.0f, 1.0f), car->steerInput_V);
  Pedals(braking_, car->absoluteSpeed);
}

void HeadlessDriver::Steer(float wanted, float wheel) {
  if (IsPhone(kind_)) {
    SteerByTouch(wanted, wheel);
    return;
  }
  if (kind_ == Device::Gamepad) {
    device_->SetControl("leftStick/x", wanted);
    return;
  }
  // Keys only turn the wheel further or let it come back: tap toward the wanted position.
  bool right = wanted > wheel + KeyDeadBand || (wanted > KeyDeadBand && wheel < wanted);
  bool left = wanted < wheel - KeyDeadBand || (wanted < -KeyDeadBand && wheel > wanted);
  device_->SetControl("d", right && !left ? 1.0f : 0.0f);
  device_->SetControl("a", left && !right ? 1.0f : 0.0f);
}

void HeadlessDriver::Pedals(bool brake, float speedKmh) {
  bool pad = kind_ == Device::Gamepad;
  // Holding the brake at a standstill would back the car up: wait on the handbrake instead.
  bool waiting = brake && speedKmh < StandstillKmh;
  if (IsPhone(kind_)) {
    PedalsByTouch(brake, waiting);
    return;
  }
  device_->SetControl(pad ? "rightTrigger" : "w", brake ? 0.0f : 1.0f);
  device_->SetControl(pad ? "leftTrigger" : "s", brake && !waiting ? 1.0f : 0.0f);
  device_->SetControl(pad ? "buttonSouth" : "space", waiting ? 1.0f : 0.0f);
}

void HeadlessDriver::SteerByTouch(float wanted, float wheel) {
  Kinemo_MobileInputs* touch = Kinemo_MobileInputs::Instance();
  if (!touch) return;
  if (kind_ != Device::Touch) {
    // Like a player getting the feel of the controls: turn further while the car turns less
    // than wanted, less while it turns more.
    steerBias_ = engine::Mathf::Clamp(steerBias_ + (wanted - wheel) * SteerAdaptRate * engine::Time::deltaTime(), -1.0f, 1.0f);
    wanted = engine::Mathf::Clamp(wanted + steerBias_, -1.0f, 1.0f);
  }
  switch (kind_) {
    case Device::Touch: {
      // The buttons only turn the wheel further or let it come back, as the keys do.
      bool right = wanted > wheel + KeyDeadBand || (wanted > KeyDeadBand && wheel < wanted);
      bool left = wanted < wheel - KeyDeadBand || (wanted < -KeyDeadBand && wheel > wanted);
      engine::GameObject* button = right && !left ? Shown(touch->right) : left && !right ? Shown(touch->left) : nullptr;
      Finger(SteeringFinger, button);
      break;
    }
    case Device::Tilt:
      if (accelerometer_) accelerometer_->SetAcceleration({wanted * TiltForFullLock, -1, 0});
      break;
    case Device::Wheel: {
      // The thumb rests on the rim and turns it round: at full lock by the wheel's whole travel.
      engine::GameObject* control = Shown(touch->steeringWheel);
      if (!control) {
        Finger(SteeringFinger, nullptr);
        break;
      }
      float r = Radius(control) * 0.8f;
      // The thumb goes down at the top of the rim, where the wheel stands straight.
      if (fingers_[SteeringFinger].control.get() != control) {
        Finger(SteeringFinger, control, {0, r});
        break;
      }
      float bearing = wanted * touch->steeringWheel->maximumSteeringAngle * engine::Mathf::Deg2Rad;
      Finger(SteeringFinger, control, {r * std::sin(bearing), r * std::cos(bearing)});
      break;
    }
    case Device::Joystick: {
      engine::GameObject* control = Shown(touch->joystick);
      Finger(SteeringFinger, control, {control ? wanted * Radius(control) : 0, 0});
      break;
    }
    default: break;
  }
}

void HeadlessDriver::PedalsByTouch(bool brake, bool waiting) {
  Kinemo_MobileInputs* touch = Kinemo_MobileInputs::Instance();
  if (!touch) return;
  Finger(PedalFinger, brake ? (waiting ? nullptr : Shown(touch->brake)) : Shown(touch->throttle));
  Finger(HandbrakeFinger, waiting ? Shown(touch->ebrake) : nullptr);
}

void HeadlessDriver::Finger(int finger, engine::GameObject* control, engine::Vector2 offset) {
  Touch& touch = fingers_[finger];
  engine::EventSystem* events = engine::EventSystem::current();
  auto* screen = static_cast<engine::input::Touchscreen*>(IsPhone(kind_) ? device_ : nullptr);
  bool down = static_cast<bool>(touch.control);
  if (down && (control != touch.control.get() || !events)) {
    if (events) events->PointerUp(touch.at, finger);
    if (screen) screen->SetTouch(finger, false, touch.at);
    touch.control.reset();
    down = false;
  }
  if (!control || !events) return;
  engine::Vector2 at = Centre(control) + offset;
  if (!down) {
    events->PointerDown(at, finger);
    touch.control = control;
  } else if ((at - touch.at).magnitude() > 0.5f) {
    events->PointerMove(at, finger);
  } else {
    // A thumb does not move by less than half a pixel; the slide waits until it adds up.
    return;
  }
  touch.at = at;
  if (screen) screen->SetTouch(finger, true, at);
}

void HeadlessDriver::ReportControls() {
  // The touch controls lay themselves out in their first frame with the car.
  if (controlsReported_ || !IsPhone(kind_) || engine::Time::frameCount() < drivenFrom_ + 2) return;
  Kinemo_MobileInputs* touch = Kinemo_MobileInputs::Instance();
  if (!touch || !touch->mobileCanvas || !touch->mobileCanvas->activeInHierarchy() || touch->drivingControlsHidden) return;
  controlsReported_ = true;
  std::string shown;
  for (auto* control : touch->mobileCanvas->transform()->children())
    if (control->gameObject()->activeSelf()) shown += (shown.empty() ? "" : ", ") + control->gameObject()->name();
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  std::printf("Touch controls on screen (%s, sensitivity %s): %s.\n",
              settings ? SchemeName(settings->mobileController) : "?",
              engine::Format("{0}", Kinemo_Settings::BehaviorType::sensitivityMultiplier).c_str(), shown.c_str());
}
