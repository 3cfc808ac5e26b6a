// The traffic car's physics step: front scan, speed law, steering law and the axle movement.
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkView.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Share of the remaining difference to close in one step. The clamp stops a high rate from
// overshooting: K(800, 0.02) is 1, not 16.
float K(float rate, float dt) { return Mathf::Clamp01(rate * dt); }

}  // namespace

// A car pointing exactly sideways counts as driving towards +z.
float LN_TrafficCar::AheadSign() const { return transform()->forward().z < 0 ? -1.0f : 1.0f; }

// Picks the nearest car ahead by position, then replaces that distance with the gap between the
// two bounds. UpdateDesiredSpeed relies on both rbInFront and distance, so this must run first in
// the step.
void LN_TrafficCar::CalculateBodies() {
  triggerCollider.Overlap();
  rbInFront.reset();
  distance = 1000;
  engine::Rigidbody* followed = nullptr;
  engine::Collider* followedCollider = nullptr;
  Vector3 own = transform()->position();
  float sign = AheadSign();
  for (int i = 0; i < triggerCollider.collidersCount; ++i) {
    engine::Collider* c = triggerCollider.colliders[static_cast<size_t>(i)];
    engine::Rigidbody* body = c->attachedRigidbody();
    if (!body || c->isTrigger() || c == bodyCollider.get() || body == rigid_.get()) continue;
    if (!Contains(raycastLayermask, c->gameObject()->layer())) continue;
    Vector3 p = c->transform()->position();
    // Measured along the car's own direction of travel, so oncoming cars follow too.
    float ahead = (p.z - own.z) * sign;
    // distance doubles as the best result so far, so farther candidates drop out. The 3.2 m side
    // limit rejects cars well off to the side that the long box still touches.
    if (ahead < 0 || ahead > distance || std::fabs(p.x - own.x) > 3.2f) continue;
    distance = ahead;
    followed = body;
    followedCollider = c;
  }
  if (!followed) {
    distance = 1000;
    return;
  }
  rbInFront = followed;
  engine::Bounds other = followedCollider->bounds();
  engine::Bounds self = bodyCollider ? bodyCollider->bounds() : engine::Bounds(own, Vector3::zero());
  // Rear of the other car minus own front: with the front at z 102 and the other's rear at 110,
  // the gap is 8. Driving towards -z swaps the faces. Overlapping bounds give a negative gap,
  // which falls in the closest band below.
  distance = sign > 0 ? other.min().z - self.max().z : self.min().z - other.max().z;
}

// Eases desiredSpeed towards a target picked from three cases: crashed, following or free road.
// The returned rate tells ApplyAxleSteeringMovement how quickly the body should take on that
// speed.
float LN_TrafficCar::UpdateDesiredSpeed(float dt) {
  float target, k, rate;
  if (crashed) {
    target = 0;
    k = K(0.5f, dt);
    rate = 2;
  } else if (engine::Rigidbody* ahead = rbInFront.get()) {
    Vector3 v3 = ahead->velocity();
    float v = std::fabs(v3.z);
    // A body moving against this car gets a negative speed; the final clamp turns such a target
    // into a stop.
    if (Vector3::Dot(v3, transform()->forward()) < 0) v = -v;
    if (distance < 8) {
      target = v;
      rate = 70;
    } else {
      // Blends from the leader's speed at 10 m to the car's own maximum at 60 m. With a leader at
      // 10, a maximum of 20 and a gap of 35 m, the target is 15.
      target = v + (maximumSpeed - v) * Mathf::Clamp01((distance - 10) / 50);
      rate = 2;
    }
    // Speeding up is gentle and slowing down is twice as quick. Under 8 m the factor reaches 1 at
    // ordinary step lengths, so the leader's speed is taken over at once.
    if (target > desiredSpeed)
      k = K(1, dt);
    else
      k = distance < 8 ? K(800, dt) : K(2, dt);
  } else {
    target = maximumSpeed;
    k = K(0.25f, dt);
    rate = 50;
  }
  desiredSpeed += (target - desiredSpeed) * k;
  // When a boost ends and maximumSpeed drops, this cuts the speed down in the same step.
  desiredSpeed = Mathf::Clamp(desiredSpeed, 0.0f, maximumSpeed);
  return rate;
}

// Runs scan, timers, speed, lane decision, steering and movement in that order, each using what
// the earlier ones left in the fields. Route cars and cars owned by another client leave before
// any of it.
void LN_TrafficCar::FixedUpdate() {
  if (simpleRoute) return FollowRoute();
  // Another client's car: its body follows that client's state.
  if (auto* view = GetComponent<engine::net::NetworkView>(); view && !view->IsMine()) return;
  float dt = engine::Time::fixedDeltaTime();
  CalculateBodies();

  if (forceChangeInProgress) {
    forceChangeTimer = std::min(forceChangeTimer + dt, 1000.0f);
    if (forceChangeTimer >= reactionTime) {
      forceChangeInProgress = false;
      ForceChangeLaneReacted();
    }
  }
  if (crashed && engine::Time::time() - crashedTime > timeToDriveAfterCrash) {
    crashed = false;
    signalsOn = SignalsOn::Off;
  }
  // Takes about 1.7 s to go from 0 to 1 and as long to return, so damping rises and fades
  // gradually: linear from 0.02 to 7, angular from 4 to 20.
  crashedFactor = Mathf::MoveTowards(crashedFactor, crashed ? 1.0f : 0.0f, 0.6f * dt);

  float rate = UpdateDesiredSpeed(dt);
  if (engine::Rigidbody* body = rigid_.get()) {
    float f = Mathf::Clamp01(crashedFactor);
    body->SetLinearDamping(0.02f + 6.98f * f);
    body->SetAngularDamping(4 + 16 * f);
  }
  // Leaves before the lane logic, so a crashed car rolls straight on to a stop, and a pending
  // change is dropped.
  if (crashed) {
    smoothedFrontSteer = 0;
    ApplyAxleSteeringMovement(0, desiredSpeed, dt, 4);
    changingLines = ChangingLines::Straight;
    signalsOn = SignalsOn::All;
    return;
  }

  if (wantToChangeLane == SignalsOn::All) {
    if (timeElapsedLastCheckedWantChangeLane > 1)
      ChangeLines();
    else
      timeElapsedLastCheckedWantChangeLane += dt;
  }

  bool twoWay = IsTwoWay();
  float heading = twoWay && isOppositeDirection ? 180.0f : 0.0f;
  int lineCount = LineCount();
  // Checked again in each step, because the target lane can fill up after the change began. Right
  // means the next higher index, Left the next lower.
  if (changingLines != ChangingLines::Straight) {
    int target = currentLine + (changingLines == ChangingLines::Right ? 1 : -1);
    if (target < 0 || target >= lineCount || !CanChangeToLine(target)) {
      changingLines = ChangingLines::Straight;
      signalsOn = SignalsOn::Off;
    }
  }
  // Keeps the index usable for LineX if the number of lanes is smaller than before.
  currentLine = lineCount > 0 ? std::clamp(currentLine, 0, lineCount - 1) : 0;

  float steer = SteerForLane(twoWay, heading, lineCount);
  // Limits the wheel to 100 degrees per second, or 2 degrees in a 0.02 s step, so a new lane
  // target doesn't jerk the car.
  smoothedFrontSteer = Mathf::MoveTowards(smoothedFrontSteer, steer, 100 * dt);
  UpdateFrontBox();
  ApplyAxleSteeringMovement(smoothedFrontSteer, desiredSpeed, dt, rate);
}

float LN_TrafficCar::SteerForLane(bool twoWay, float heading, int lineCount) {
  float x = transform()->position().x;
  switch (changingLines) {
    case ChangingLines::Left: {
      if (currentLine <= 0) {
        changingLines = ChangingLines::Straight;
        return 0;
      }
      if (twoWay && !CanChangeToLine(currentLine - 1)) return EndChange();
      float laneX = LineX(currentLine - 1);
      if (x <= laneX + 0.7f) {
        --currentLine;
        return EndChange();
      }
      signalsOn = SignalsOn::Left;
      return CalculateSteerToTarget(laneX, heading);
    }
    case ChangingLines::Right: {
      if (currentLine >= lineCount - 1) {
        changingLines = ChangingLines::Straight;
        return 0;
      }
      if (twoWay && !CanChangeToLine(currentLine + 1)) return EndChange();
      float laneX = LineX(currentLine + 1);
      if (x >= laneX - 0.7f) {
        ++currentLine;
        return EndChange();
      }
      signalsOn = SignalsOn::Right;
      return CalculateSteerToTarget(laneX, heading);
    }
    case ChangingLines::Straight:
      break;
  }
  if (lineCount == 0) return 0;
  float steer = CalculateSteerToTarget(LineX(currentLine), heading);
  // One-way traffic holds its lane with a quarter of the correction and at most 5 degrees; two-way
  // cars keep the full steering.
  if (!twoWay) steer = Mathf::Clamp(steer * 0.25f, -5.0f, 5.0f);
  return steer;
}

float LN_TrafficCar::EndChange() {
  changingLines = ChangingLines::Straight;
  signalsOn = SignalsOn::Off;
  return 0;
}

void LN_TrafficCar::UpdateFrontBox() {
  // Turns the box part of the way with the wheels, so the scan looks into the bend.
  if (engine::Transform* box = triggerCollider.transform.get())
    box->SetLocalRotation(Quaternion::Euler(0, 0.8f * smoothedFrontSteer, 0));
  Vector3 size = initialTriggerSize, center = initialTriggerCenter;
  if (changingLines != ChangingLines::Straight) {
    // Shorter look ahead while changing lanes, rear face kept.
    size.z = 0.45f * initialTriggerSize.z;
    // Cutting 60 m to 27 removes 33, so the centre moves back by half of that, 16.5.
    center.z = initialTriggerCenter.z - 0.275f * initialTriggerSize.z;
  }
  if (!(size == sizeCurrent) || !(center == centerCurrent)) {
    sizeCurrent = triggerCollider.size = size;
    centerCurrent = triggerCollider.center = center;
  }
}

float LN_TrafficCar::CalculateSteerToTarget(float laneX, float desiredHeading) {
  Vector3 p = transform()->position();
  return ComputeSteerAngleToPoint({laneX, p.y, p.z + 20}, desiredHeading);
}

// Adds the heading error to the arctangent of the sideways error over speed. Gain and limit shrink
// from 2 to 35 m/s: at 18.5 the gain is 0.995 and the limit 16.5 degrees, so 1 m of error on a
// correct heading gives about 3.1 degrees.
float LN_TrafficCar::ComputeSteerAngleToPoint(const Vector3& target, float desiredHeading) {
  engine::Transform* t = transform();
  Vector3 pos = t->position(), forward = t->forward();
  // Measured at the front axle, half a wheelbase ahead of the centre, with the car's own lane
  // offset added.
  float e = (target.x + randomLaneOffset) - (pos.x + forward.x * wheelBase / 2);
  float tolerance = std::max(1e-6f * std::max(std::fabs(desiredHeading), 180.0f),
                             8 * std::numeric_limits<float>::min());
  // Facing -z, the car's right is towards -x, so the error changes sign. The tolerance allows for
  // float rounding of 180.
  if (std::fabs(desiredHeading - 180) <= tolerance) e = -e;
  float forwardSpeed = rigid_ ? Vector3::Dot(rigid_->velocity(), forward) : desiredSpeed;
  // The floor of 1 avoids dividing by zero and stops a standing car from swinging its wheels to
  // the limit.
  float v = std::max(std::fabs(forwardSpeed), 1.0f);
  float s = Mathf::Clamp01((v - 2) / 33);
  float gain = steerGainLowSpeed + (steerGainHighSpeed - steerGainLowSpeed) * s;
  float steer = std::atan(gain * e / v) * Mathf::Rad2Deg + Mathf::DeltaAngle(t->eulerAngles().y, desiredHeading);
  float limit = maxWheelSteerLowSpeed + (maxWheelSteerHighSpeed - maxWheelSteerLowSpeed) * s;
  return Mathf::Clamp(steer, -limit, limit);
}

// Moves the rear axle along the heading and the front axle along the steered direction, then takes
// the new centre and yaw from the two points. The result is set as velocities, so the physics step
// carries the body there and can still resolve contacts.
void LN_TrafficCar::ApplyAxleSteeringMovement(float steerDeg, float targetSpeed, float dt, float speedAdjustRate) {
  if (dt <= 0) return;
  engine::Rigidbody* body = rigid_.get();
  Vector3 h = transform()->forward();
  float vF = body ? Vector3::Dot(body->velocity(), h) : 0;
  vF += Mathf::Clamp01(dt * speedAdjustRate) * (targetSpeed - vF);
  float step = vF * dt;
  if (body) {
    // Below 0.1 mm per step, the car counts as standing: its motion is damped rather than derived
    // from nearly equal points.
    if (std::fabs(step) < 0.0001f) {
      body->SetVelocity(Vector3::Lerp(body->velocity(), h * vF, 0.5f));
      body->SetAngularVelocity(body->angularVelocity() * (1 - Mathf::Clamp01(dt * 10)));
    } else {
      Vector3 pos = body->position();
      Vector3 half = h * (wheelBase / 2);
      Vector3 rear = pos - half + h * step;
      Vector3 front = pos + half + (Quaternion::AngleAxis(steerDeg, Vector3::up()) * h) * step;
      // Dividing by dt gives the velocity that covers the offset in exactly one step.
      body->SetVelocity(((rear + front) * 0.5f - pos) / dt);
      Vector3 from(h.x, 0, h.z), to(front.x - rear.x, 0, front.z - rear.z);
      float yaw = 0;
      // Vectors this short have no usable direction, so the yaw stays zero.
      if (from.magnitude() >= 1e-5f && to.magnitude() >= 1e-5f)
        yaw = Vector3::SignedAngle(from.normalized(), to.normalized(), Vector3::up()) * Mathf::Deg2Rad;
      body->SetAngularVelocity({0, yaw / dt, 0});
    }
  }
  currentSpeed = vF;
  steeringAngleY += Mathf::Clamp01(dt * 12) * (steerDeg - steeringAngleY);
}
