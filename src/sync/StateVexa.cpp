/*
 * Captures, copies, resets and blends car states. The operations differ in which fields they leave
 * alone, so a new field needs a decision in each: capture and blending touch only the fields they
 * name, while copying and resetting assign the whole object and then adjust a few.
 */
#include "sync/StateVexa.h"

#include <algorithm>

#include "sync/GlideLinkVexa.h"

void StateVexa::copyFromGlideLink(const GlideLinkVexa& g) {
  gasInput = g.getGas();
  brakeInput = g.getBrake();
  steerInput = g.getSteer();
  handbrakeInput = g.getHandbrake();
  clutchInput = g.getClutch();
  gear = g.getGear();
  direction = g.getDirection();
  changingGear = g.getChangingGear();
  lowBeamHeadLightsOn = g.getLowBeamHeadLightsOn();
  ownerTimestamp = g.localTime;
  position = g.getPosition();
  rotation = g.getRotation();
  scale = g.getScale();
  if (const engine::Rigidbody* body = g.Body()) {
    velocity = body->velocity();
    // Converts radians to degrees per second: 2 rad/s is stored as about 114.6.
    angularVelocity = body->angularVelocity() * 57.29578f;
  } else {
    velocity = engine::Vector3::zero();
    angularVelocity = engine::Vector3::zero();
  }
  localTimeResetIndicator = g.localTimeResetIndicator;
}

StateVexa& StateVexa::copyFromState(const StateVexa& o) {
  // The assignment below overwrites every field, so the flags to be kept are saved first and put
  // back after it.
  bool keepTeleport = teleport, keepPositional = atPositionalRest, keepRotational = atRotationalRest;
  *this = o;
  teleport = keepTeleport;
  atPositionalRest = keepPositional;
  atRotationalRest = keepRotational;
  return *this;
}

void StateVexa::resetTheVariables() {
  *this = StateVexa();
  // A reset state differs from a default-constructed one here: direction is true, and the rotation
  // is the identity instead of four zeros.
  direction = true;
  rotation = engine::Quaternion::identity();
}

StateVexa& StateVexa::Lerp(StateVexa& target, const StateVexa& start, const StateVexa& end, float t) {
  float u = std::clamp(t, 0.0f, 1.0f);
  // With u 0.25, blending 0.2 towards 0.6 gives 0.3.
  auto mix = [u](float a, float b) { return a + (b - a) * u; };
  target.gasInput = mix(start.gasInput, end.gasInput);
  target.brakeInput = mix(start.brakeInput, end.brakeInput);
  target.steerInput = mix(start.steerInput, end.steerInput);
  target.handbrakeInput = mix(start.handbrakeInput, end.handbrakeInput);
  target.clutchInput = mix(start.clutchInput, end.clutchInput);
  // Discrete fields cannot be blended, so they take the end state's value at once, even at t = 0.
  target.gear = end.gear;
  target.direction = end.direction;
  target.changingGear = end.changingGear;
  target.lowBeamHeadLightsOn = end.lowBeamHeadLightsOn;
  target.position = engine::Vector3::Lerp(start.position, end.position, u);
  target.scale = engine::Vector3::Lerp(start.scale, end.scale, u);
  target.velocity = engine::Vector3::Lerp(start.velocity, end.velocity, u);
  target.angularVelocity = engine::Vector3::Lerp(start.angularVelocity, end.angularVelocity, u);
  // The timestamp is blended with the same u as the pose, so it matches the moment the blended
  // state stands for.
  target.ownerTimestamp = mix(start.ownerTimestamp, end.ownerTimestamp);
  target.rotation = engine::Quaternion::Lerp(start.rotation, end.rotation, u);
  return target;
}
