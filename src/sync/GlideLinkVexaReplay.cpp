// The receivers' half of GlideLinkVexa: the target state built from the buffer each update
// and applied to the car.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "sync/GlideLinkVexa.h"
#include "sync/QuaternionSyncItem.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Builds one target state per update from the buffered states and moves the car towards it. The
// replay time lies interpolationBackTime behind the owner's estimated clock: while the newest
// state is still ahead of it, two states are blended; once the buffer runs dry, the newest one is
// held or carried forward. Teleports and snaps set flags that switch easing off, and applying the
// target uses them up. When extrapolation may not go on, the body is stopped and the target isn't
// applied. The buffer is ordered newest first, and replay needs at least one state in it.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Maps an angle into the range above -180 up to 180, so a small backward turn isn't taken for
// nearly a full one: 350 becomes -10, and -190 becomes 170.
float WrapSigned(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360;
  return d > 180 ? d - 360 : d;
}

}  // namespace

void GlideLinkVexa::setAllNoEasing() { stopEasing(); }

void GlideLinkVexa::replay() {
  // Extrapolation adds to the previous target step by step, so the target survives from one
  // extrapolated update to the next and is reset otherwise.
  if (!extrapolatedLastFrame) targetTempState.resetTheVariables();
  triedToExtrapolateTooFar = false;
  // With the owner's clock at 10.00 and the default 0.12, the car is shown as it was at 9.88,
  // which leaves time for a newer state to arrive.
  float time = approximateNetworkTimeOnOwner() - interpolationBackTime;
  const StateVexa& newest = *stateBuffer[0];
  if (stateCount > 1 && time < newest.ownerTimestamp) {
    interpolate(time);
    extrapolatedLastFrame = false;
  } else if (newest.teleport) {
    targetTempState.copyFromState(newest);
    setAllNoEasing();
    extrapolatedLastFrame = false;
  } else if (newest.atPositionalRest && newest.atRotationalRest) {
    targetTempState.copyFromState(newest);
    extrapolatedLastFrame = false;
    // In velocity mode a resting car is halted by the block below instead of being driven towards
    // its target.
    if (setVelocityInsteadOfPositionOnNonOwners) triedToExtrapolateTooFar = true;
  } else if (!isSmoothingAuthorityChanges || localTime - latestAuthorityChangeTime > 2 * interpolationBackTime) {
    bool applied = extrapolate(time);
    extrapolatedLastFrame = true;
    if (!applied) triedToExtrapolateTooFar = true;
    if (setVelocityInsteadOfPositionOnNonOwners) {
      targetTempState.velocity = newest.velocity;
      // Velocity mode aims at a straight line from the newest state, replacing the position that
      // extrapolate accumulated.
      targetTempState.position = newest.position + newest.velocity * (time - newest.ownerTimestamp);
      velocityCorrection(targetTempState);
    }
  }
  if (triedToExtrapolateTooFar) {
    if (auto* body = Body(); body && !body->isKinematic()) {
      body->SetVelocity(Vector3::zero());
      body->SetAngularVelocity(Vector3::zero());
    }
    // Returning here skips pose, inputs and lights alike, and any pending no-easing flags stay set
    // for the next applied target.
    return;
  }
  applyTarget();
}

void GlideLinkVexa::interpolate(float time) {
  int start = stateCount - 1;
  // Newest first, so the first state not later than the replay time is the closest one before it,
  // and its newer neighbour is the end. With states at 10.2, 10.1 and 10.0 and a time of 10.13,
  // start is 1, end is 0 and t is 0.3.
  for (int i = 0; i < stateCount; ++i) {
    if (stateBuffer[static_cast<std::size_t>(i)]->ownerTimestamp <= time) {
      start = i;
      break;
    }
  }
  int end = std::max(start - 1, 0);
  const StateVexa* a = stateBuffer[static_cast<std::size_t>(start)].get();
  float span = stateBuffer[static_cast<std::size_t>(end)]->ownerTimestamp - a->ownerTimestamp;
  // Equal timestamps (the fallback lands start on end, or two states share a time) give no
  // ratio: take the side the replay time is on instead of a NaN.
  float t = span != 0 ? (time - a->ownerTimestamp) / span : (time >= a->ownerTimestamp ? 1.0f : 0.0f);
  if (!std::isfinite(t)) t = 1;
  // May change both end and t, so the two states are fetched only afterwards.
  teleportCheck(start, end, time, t);
  const StateVexa& from = *stateBuffer[static_cast<std::size_t>(start)];
  const StateVexa& to = *stateBuffer[static_cast<std::size_t>(end)];
  StateVexa::Lerp(targetTempState, from, to, t);

  // A non-zero snap threshold turns easing off for every interpolated pose, jump or not: that is
  // how cars carrying it have always behaved, and peers tuned their thresholds to it.
  if (snapPositionThreshold != 0) {
    // With a threshold of 5, states 8 apart make the target jump to the later one instead of
    // sliding between them.
    if (Vector3::Distance(from.position, to.position) > snapPositionThreshold) targetTempState.position = to.position;
    dontEasePosition = true;
  }
  if (snapScaleThreshold != 0) {
    if (Vector3::Distance(from.scale, to.scale) > snapScaleThreshold) targetTempState.scale = to.scale;
    dontEaseScale = true;
  }
  if (snapRotationThreshold != 0) {
    if (QuaternionSyncItem::AngleBetween(from.rotation, to.rotation) > snapRotationThreshold)
      targetTempState.rotation = to.rotation;
    dontEaseRotation = true;
  }
  if (setVelocityInsteadOfPositionOnNonOwners && Body() && !Body()->isKinematic()) velocityCorrection(targetTempState);
}

// Keeps a teleport from being drawn as a slide. Setting t to 1 picks the end state outright, and
// switching easing off makes the car land on it in one update.
void GlideLinkVexa::teleportCheck(int start, int& end, float time, float& t) {
  const StateVexa& s = *stateBuffer[static_cast<std::size_t>(start)];
  // The replay time lies before both states and the older one is a teleport, so that state is held
  // instead of blending towards the newer one.
  if (s.ownerTimestamp > time && s.teleport && stateCount == 2) {
    end = start;
    t = 1;
    setAllNoEasing();
  }
  // A teleport may have fallen between two updates: look at the states passed since the last end.
  int k = indexOf(latestEndStateUsed);
  if (k >= 0 && k != start && k != end) {
    // New states push the previous end to a higher index. If it is now at 4 and start is 2, states
    // 3 and 2 are checked, since replay moved past them without using either as an end.
    for (int i = k - 1; i >= 0; --i) {
      if (stateBuffer[static_cast<std::size_t>(i)]->teleport) {
        t = 1;
        setAllNoEasing();
      }
      if (i == start) break;
    }
  }
  latestEndStateUsed = stateBuffer[static_cast<std::size_t>(end)];
  if (latestEndStateUsed->teleport) {
    t = 1;
    setAllNoEasing();
  }
}

bool GlideLinkVexa::extrapolate(float time) {
  const StateVexa& newest = *stateBuffer[0];
  StateVexa& target = targetTempState;
  // Starts afresh from the newest state when extrapolation begins or a newer state has arrived;
  // otherwise it continues from last update's target.
  if (!extrapolatedLastFrame || target.ownerTimestamp < newest.ownerTimestamp) {
    target.copyFromState(newest);
    timeSpentExtrapolating = 0;
  }
  // Returning false makes replay stop the body and leave the target unapplied.
  if (extrapolationMode == ExtrapolationMode::None) return false;
  // Quantities that aren't synchronised are derived from two states. Those sharing the newest
  // timestamp are skipped, as they would give a zero span. Moving 2 units in 0.1 seconds gives a
  // velocity of 20.
  if (stateCount > 1) {
    const StateVexa* older = nullptr;
    for (int i = 1; i < stateCount; ++i) {
      if (stateBuffer[static_cast<std::size_t>(i)]->ownerTimestamp != newest.ownerTimestamp) {
        older = stateBuffer[static_cast<std::size_t>(i)].get();
        break;
      }
    }
    float span = older ? newest.ownerTimestamp - older->ownerTimestamp : 0;
    if (syncVelocity == SyncMode::NONE && !newest.atPositionalRest)
      target.velocity = older ? (newest.position - older->position) / span : Vector3::zero();
    if (syncAngularVelocity == SyncMode::NONE && !newest.atRotationalRest) {
      if (older) {
        Vector3 e = (newest.rotation * Quaternion::Inverse(older->rotation)).eulerAngles();
        // Euler angles may come out as 359 for a turn of -1; unwrapped, 0.1 seconds would give
        // 3590 degrees per second instead of -10.
        target.angularVelocity = Vector3(WrapSigned(e.x), WrapSigned(e.y), WrapSigned(e.z)) / span;
      } else {
        target.angularVelocity = Vector3::zero();
      }
    }
  }
  if (useExtrapolationTimeLimit && timeSpentExtrapolating > extrapolationTimeLimit) return false;
  auto anyAbove = [](const Vector3& v) { return std::fabs(v.x) >= 0.01f || std::fabs(v.y) >= 0.01f || std::fabs(v.z) >= 0.01f; };
  bool moving = anyAbove(target.velocity), turning = anyAbove(target.angularVelocity);
  if (!moving && !turning) return false;
  // The first step covers the whole gap between the state's timestamp and the replay time; later
  // steps add just the current update's length.
  float dt = timeSpentExtrapolating != 0 ? currentDeltaTime : time - target.ownerTimestamp;
  timeSpentExtrapolating += dt;
  engine::Rigidbody* body = Body();
  if (moving) {
    target.position += target.velocity * dt;
    // Gravity acts only on a car already moving vertically; otherwise one driving on level ground
    // would sink during extrapolation.
    if (std::fabs(target.velocity.y) >= 0.01f && body && body->useGravity())
      target.velocity += engine::Physics::gravity() * dt;
    if (body && !body->isKinematic()) target.velocity -= target.velocity * (dt * body->linearDamping());
  }
  if (turning) {
    Vector3 w = target.angularVelocity;
    // The angular velocity is in degrees per second, so 90 over 0.02 seconds turns the car by 1.8
    // degrees about that axis.
    target.rotation = Quaternion::AngleAxis(dt * w.magnitude(), w) * target.rotation;
    float damping = body ? body->angularDamping() : 0;
    if (body && damping > 0) target.angularVelocity -= w * (dt * damping);
  }
  if (useExtrapolationDistanceLimit)
    return Vector3::Distance(newest.position, target.position) < extrapolationDistanceLimit;
  return true;
}

// Blends the target velocity towards the one that would reach the target position within this
// update. The weight is the squared miss distance over the squared limit: with a limit of 10, a
// miss of 5 gives 0.25, and 10 or more gives the full correction.
void GlideLinkVexa::velocityCorrection(StateVexa& target) {
  if (currentDeltaTime <= 0) return;
  Vector3 current = getPosition();
  float limit = maxPositionDifferenceForVelocitySyncing;
  float w = std::min(1.0f, (target.position - (current + target.velocity * currentDeltaTime)).sqrMagnitude() / (limit * limit));
  target.velocity += ((target.position - current) / currentDeltaTime - target.velocity) * w;
}

void GlideLinkVexa::applyTarget() {
  const StateVexa& target = targetTempState;
  float positionSpeed = dontEasePosition ? 1 : positionLerpSpeed;
  float rotationSpeed = dontEaseRotation ? 1 : rotationLerpSpeed;
  float scaleSpeed = dontEaseScale ? 1 : scaleLerpSpeed;
  bool positionEased = !dontEasePosition, rotationEased = !dontEaseRotation;
  // Cleared once read, so a teleport or snap suppresses easing for a single applied target.
  dontEasePosition = dontEaseRotation = dontEaseScale = false;

  Vector3 position = getPosition();
  Quaternion rotation = getRotation();
  float positionGap = (target.position - position).sqrMagnitude() < 1e-10f ? 0 : Vector3::Distance(target.position, position);
  float rotationGap = QuaternionSyncItem::AngleBetween(target.rotation, rotation);
  bool smallPosition = receivedPositionThreshold != 0 && positionGap <= receivedPositionThreshold;
  bool smallRotation = receivedRotationThreshold != 0 && rotationGap <= receivedRotationThreshold;

  engine::Rigidbody* body = Body();
  // Stops the body first, so leftover motion doesn't add to the pose set below. In velocity mode
  // the replayed velocity is set later and must stay after this.
  if (body && !body->isKinematic()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  // The speed is the share of the remaining gap closed per update, not per second: from 0.2
  // towards 1 at 0.85 gives 0.88.
  currentGas = getGas() + Clamp01(gasLerpSpeed) * (target.gasInput - getGas());
  currentBrake = getBrake() + Clamp01(brakeLerpSpeed) * (target.brakeInput - getBrake());
  currentSteer = getSteer() + Clamp01(steerLerpSpeed) * (target.steerInput - getSteer());
  currentHandbrake = getHandbrake() + Clamp01(handbrakeLerpSpeed) * (target.handbrakeInput - getHandbrake());
  auto* controller = CarController();
  if (auto* input = controller ? controller->InputComponent() : nullptr) {
    engine::vehicle::DriverInputs inputs;
    inputs.throttleInput = currentGas;
    inputs.brakeInput = currentBrake;
    inputs.steerInput = currentSteer;
    inputs.handbrakeInput = currentHandbrake;
    input->OverrideInputs(inputs);
  }
  setGear(target.gear);
  setLowBeam(target.lowBeamHeadLightsOn);

  if (!smallPosition && syncPosition != SyncMode::NONE) {
    // Axes that aren't synchronised keep the car's current value, so easing leaves them where they
    // are.
    Vector3 goal(SyncsX(syncPosition) ? target.position.x : position.x, SyncsY(syncPosition) ? target.position.y : position.y,
                 SyncsZ(syncPosition) ? target.position.z : position.z);
    bool velocityDriving = setVelocityInsteadOfPositionOnNonOwners && body && !body->isKinematic();
    // Even in velocity mode, an uneased target sets the position directly, as a jump can't be made
    // by driving the body.
    if (!positionEased || !velocityDriving) {
      setPosition(position + (goal - position) * Clamp01(positionSpeed), !positionEased);
    } else if (std::isfinite(target.velocity.sqrMagnitude())) {
      // Peer values drive the body directly here: an infinite one would end its simulation.
      body->SetVelocity(target.velocity);
    }
  }
  if (!smallRotation && syncRotation != SyncMode::NONE) {
    // Axes are chosen on Euler angles, but the easing runs on quaternions, which avoids a long way
    // round between 359 and 1 degrees.
    Vector3 current = rotation.eulerAngles(), wanted = target.rotation.eulerAngles();
    Vector3 goal(SyncsX(syncRotation) ? wanted.x : current.x, SyncsY(syncRotation) ? wanted.y : current.y,
                 SyncsZ(syncRotation) ? wanted.z : current.z);
    setRotation(Quaternion::Lerp(rotation, Quaternion::Euler(goal), Clamp01(rotationSpeed)), !rotationEased);
  }
  Vector3 scale = getScale();
  // A scale within about 0.00001 of the target is left alone, which saves a write on nearly every
  // update of a car whose scale doesn't change.
  if ((target.scale - scale).sqrMagnitude() >= 1e-10f && syncScale != SyncMode::NONE) {
    Vector3 goal(SyncsX(syncScale) ? target.scale.x : scale.x, SyncsY(syncScale) ? target.scale.y : scale.y,
                 SyncsZ(syncScale) ? target.scale.z : scale.z);
    setScale(scale + (goal - scale) * Clamp01(scaleSpeed));
  }
}
