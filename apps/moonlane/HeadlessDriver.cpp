/*
 * Drives a car by setting controls on a virtual keyboard or gamepad. Drive takes the car's pose as
 * the frame of a straight road; Update then measures the car against that frame, picks a lane, and
 * sets steering and pedals. Scheduled presses are applied after the autopilot in the same Update,
 * so a held control wins over the autopilot's value for it.
 */
#include "HeadlessDriver.h"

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

// Digital keys: a dead band keeps the driver from tapping left and right on a straight.
constexpr float KeyDeadBand = 0.2f;
// Hard braking on a dry road, m/s².
constexpr float BrakingDeceleration = 6;
// Rays start this far ahead of the car's position, so clear distances count from about its nose.
constexpr float CarHalfLength = 2.5f;

// Falls back to the world's forward axis for a vector with no horizontal part, which has no
// direction to normalise.
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v.magnitude() > 0 ? v.normalized() : engine::Vector3::forward();
}

}  // namespace

HeadlessDriver::HeadlessDriver(Device device) : kind_(device) {
  if (device == Device::Keyboard) device_ = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
  else device_ = engine::input::InputSystem::AddDevice<engine::input::Gamepad>();
}

void HeadlessDriver::Hold(std::string control, float value, float at, float seconds) {
  schedule_.push_back({std::move(control), value, at, at + seconds});
}

// Lane 0 is the line the car stands on at this call, so it must already point along the road. A
// null car switches the autopilot off.
void HeadlessDriver::Drive(engine::vehicle::VehicleController* car, float laneWidth, int lanesEachSide) {
  car_ = car;
  lane_ = 0;
  laneWidth_ = laneWidth;
  lanesEachSide_ = lanesEachSide;
  if (!car) return;
  engine::Transform* t = car->transform();
  origin_ = t->position();
  along_ = Flat(t->forward());
  across_ = engine::Vector3::Cross(engine::Vector3::up(), along_);
}

void HeadlessDriver::Update() {
  Autopilot();
  float now = engine::Time::time();
  for (Press& press : schedule_) {
    if (press.released) continue;
    // The end is tested before the start, so a press whose whole span falls between two updates is
    // only released, never applied.
    if (now >= press.until) {
      device_->SetControl(press.control, 0.0f);
      press.released = true;
    } else if (now >= press.from) {
      device_->SetControl(press.control, press.value);
    }
  }
}

// The offset is relative to the car, not to lane 0. Infinity for no hit passes each "far enough"
// comparison.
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
  // At 108 km/h the speed is 30 m/s: it looks 90 m ahead and needs 900 / 12 + 8 = 83 m to stop.
  float stopping = speed * speed / (2 * BrakingDeceleration) + 8;

  // Where the car stands across the road, and which lane it wants.
  float offset = engine::Vector3::Dot(t->position() - origin_, across_);
  float laneOffset = lane_ * laneWidth_;
  float ahead = ClearAhead(laneOffset - offset, lookAhead);
  if (ahead < lookAhead) {
    for (int side : {-1, 1}) {
      int candidate = lane_ + side;
      if (std::abs(candidate) > lanesEachSide_) continue;
      if (ClearAhead(candidate * laneWidth_ - offset, lookAhead) >= lookAhead) {
        lane_ = candidate;
        laneOffset = lane_ * laneWidth_;
        break;
      }
    }
  }
  // Measured again because the lane may just have changed.
  braking_ = ClearAhead(laneOffset - offset, lookAhead) < stopping;

  // Steer toward the lane's centre line and line up with the road.
  float error = offset - laneOffset;
  float heading = engine::Vector3::Dot(Flat(t->forward()), across_);
  // Two metres off the line and parallel to the road gives -0.3, enough to press a key; one metre
  // gives -0.15, inside the dead band.
  float steer = engine::Mathf::Clamp(-(0.15f * error + 1.5f * heading), -1.0f, 1.0f);
  Steer(steer);
  Pedals(braking_);
}

void HeadlessDriver::Steer(float amount) {
  if (kind_ == Device::Gamepad) {
    device_->SetControl("leftStick/x", amount);
    return;
  }
  // Both keys are written each time, so changing sides also lets go of the opposite key.
  device_->SetControl("d", amount > KeyDeadBand ? 1.0f : 0.0f);
  device_->SetControl("a", amount < -KeyDeadBand ? 1.0f : 0.0f);
}

void HeadlessDriver::Pedals(bool brake) {
  const char* gas = kind_ == Device::Gamepad ? "rightTrigger" : "w";
  const char* stop = kind_ == Device::Gamepad ? "leftTrigger" : "s";
  device_->SetControl(gas, brake ? 0.0f : 1.0f);
  device_->SetControl(stop, brake ? 1.0f : 0.0f);
}
