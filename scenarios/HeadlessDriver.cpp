#include "scenarios/HeadlessDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/vehicle/VehicleController.h"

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

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v.magnitude() > 0 ? v.normalized() : engine::Vector3::forward();
}

}  // namespace

HeadlessDriver::HeadlessDriver(Device device) : kind_(device) {
  if (device == Device::Keyboard) device_ = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
  else device_ = engine::input::InputSystem::AddDevice<engine::input::Gamepad>();
}

// Its keys go with it: a held throttle or brake must not stay pressed for the next driver.
HeadlessDriver::~HeadlessDriver() { engine::input::InputSystem::RemoveDevice(device_); }

void HeadlessDriver::Hold(std::string control, float value, float at, float seconds) {
  schedule_.push_back({std::move(control), value, at, at + seconds});
}

void HeadlessDriver::Drive(engine::vehicle::VehicleController* car, float laneWidth, int lanesEachSide) {
  car_ = car;
  lane_ = 0;
  laneWidth_ = laneWidth;
  lanesEachSide_ = lanesEachSide;
  lowestLane_ = -lanesEachSide;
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
  device_->SetControl(pad ? "rightTrigger" : "w", brake ? 0.0f : 1.0f);
  device_->SetControl(pad ? "leftTrigger" : "s", brake && !waiting ? 1.0f : 0.0f);
  device_->SetControl(pad ? "buttonSouth" : "space", waiting ? 1.0f : 0.0f);
}
