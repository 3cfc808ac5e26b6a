#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class GlideLinkVexa;

/// One synchronised car state: driver inputs, indicator state, low beam, the owner's timestamp, pose and velocities.
class StateVexa {
 public:
  float gasInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float handbrakeInput = 0;
  float clutchInput = 0;
  /// The turn-indicator state (GlideLinkVexa::Indicators).
  uint8_t gear = 0;
  bool direction = false;
  bool changingGear = false;
  bool lowBeamHeadLightsOn = false;
  /// The owner component's localTime at capture, s.
  float ownerTimestamp = 0;
  engine::Vector3 position;
  engine::Quaternion rotation{0, 0, 0, 0};
  engine::Vector3 scale;
  engine::Vector3 velocity;
  /// Degrees per second.
  engine::Vector3 angularVelocity;
  bool teleport = false;
  bool atPositionalRest = false;
  bool atRotationalRest = false;
  /// The receiving component's localTime on arrival, s.
  float receivedTimestamp = 0;
  int localTimeResetIndicator = 0;

  /// Captures the car's current values; flags and receivedTimestamp stay.
  void copyFromGlideLink(const GlideLinkVexa& glideLink);
  /// Every field but the teleport and rest flags.
  StateVexa& copyFromState(const StateVexa& other);
  void resetTheVariables();
  /// Interpolates start to end at t (clamped) into target; the target's flags, received time and epoch stay.
  static StateVexa& Lerp(StateVexa& target, const StateVexa& start, const StateVexa& end, float t);
};
