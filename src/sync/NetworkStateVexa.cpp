/*
 * Writes a car state as a compact message and reads it back. Three mask bytes and the owner's time
 * come first, then only the fields whose bits are set, so the masks define the layout of the rest.
 * The axes, the compression and the trailing bytes follow the settings of the GlideLinkVexa on
 * each side, which therefore have to agree. Serialize also records on the component what was sent,
 * while Deserialize fills gaps from earlier states and updates the component only once the whole
 * message has proved readable.
 */
#include "sync/NetworkStateVexa.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "sync/GlideLinkVexa.h"

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

// Input bits of mask A, light bits of mask B.
constexpr uint8_t kGas = 1, kBrake = 2, kSteer = 4, kHandbrake = 8, kClutch = 16, kGear = 64, kDirection = 128;
// These bits are part of the message format, so both sides need the same values.
constexpr uint8_t kChangingGear = 1, kLowBeam = 2;

void WriteAxes(ByteWriter& w, SyncMode mode, const engine::Vector3& v, bool compressed) {
  // The axes go out in x, y, z order without a marker for those left out; ReadAxes has to take
  // them in the same order and under the same mode.
  const bool axes[3] = {SyncsX(mode), SyncsY(mode), SyncsZ(mode)};
  for (int i = 0; i < 3; ++i) {
    if (!axes[i]) continue;
    if (compressed) {
      w.WriteHalf(v[i]);
    } else {
      w.WriteFloat(v[i]);
    }
  }
}

// Reads the synchronised axes onto `v`; the others keep their values. Halves are scaled.
void ReadAxes(ByteReader& r, SyncMode mode, engine::Vector3& v, bool compressed, float halfScale = 1) {
  if (SyncsX(mode)) v.x = compressed ? r.ReadHalf() * halfScale : r.ReadFloat();
  if (SyncsY(mode)) v.y = compressed ? r.ReadHalf() * halfScale : r.ReadFloat();
  if (SyncsZ(mode)) v.z = compressed ? r.ReadHalf() * halfScale : r.ReadFloat();
}

// When the bit is clear nothing is consumed, so the reader stays on the next field present.
float ReadHalfIf(ByteReader& r, uint8_t mask, uint8_t bit, float fallback) { return (mask & bit) ? r.ReadHalf() : fallback; }
bool ReadBoolIf(ByteReader& r, uint8_t mask, uint8_t bit, bool fallback) { return (mask & bit) ? r.ReadBool() : fallback; }

}  // namespace

void NetworkStateVexa::copyFromGlideLink(GlideLinkVexa& g) {
  // The pointer is kept for Serialize, which uses it unchecked: this call has to come first, and
  // the component has to live until then.
  glideLink = &g;
  state.copyFromGlideLink(g);
}

uint8_t NetworkStateVexa::encodeSyncInformation(bool position, bool rotation, bool scale, bool velocity,
                                                bool angularVelocity, bool atPositionalRest, bool atRotationalRest) {
  uint8_t mask = 0;
  if (position) mask |= positionMask;
  if (rotation) mask |= rotationMask;
  if (scale) mask |= scaleMask;
  if (velocity) mask |= velocityMask;
  if (angularVelocity) mask |= angularVelocityMask;
  // The two rest flags have no data behind them; the bit itself is the message.
  if (atPositionalRest) mask |= atPositionalRestMask;
  if (atRotationalRest) mask |= atRotationalRestMask;
  return mask;
}

void NetworkStateVexa::Serialize(ByteWriter& w) {
  GlideLinkVexa& g = *glideLink;
  // What is remembered is the full value held in `state`, not the shortened half that may go on
  // the wire. Fields not sent this time keep their older record.
  if (g.sendGas) g.lastGasWhenStateWasSent = state.gasInput;
  if (g.sendBrake) g.lastBrakeWhenStateWasSent = state.brakeInput;
  if (g.sendSteer) g.lastSteerWhenStateWasSent = state.steerInput;
  if (g.sendHandbrake) g.lastHandbrakeWhenStateWasSent = state.handbrakeInput;
  if (g.sendClutch) g.lastClutchWhenStateWasSent = state.clutchInput;
  if (g.sendGear) g.lastGearWhenStateWasSent = state.gear;
  if (g.sendDirection) g.lastDirectionWhenStateWasSent = state.direction;
  if (g.sendChangingGear) g.lastChangingGearWhenStateWasSent = state.changingGear;
  if (g.sendLowBeam) g.lastLowBeamWhenStateWasSent = state.lowBeamHeadLightsOn;
  if (g.sendPosition) g.lastPositionWhenStateWasSent = state.position;
  if (g.sendRotation) g.lastRotationWhenStateWasSent = state.rotation;
  if (g.sendScale) g.lastScaleWhenStateWasSent = state.scale;
  if (g.sendVelocity) g.lastVelocityWhenStateWasSent = state.velocity;
  if (g.sendAngularVelocity) g.lastAngularVelocityWhenStateWasSent = state.angularVelocity;

  // With only gas and gear to send, `a` is 1 + 64 = 65 and the message takes 10 bytes before the
  // trailing ones: three masks, four for the time, two for gas and one for gear.
  uint8_t a = 0;
  if (g.sendGas) a |= kGas;
  if (g.sendBrake) a |= kBrake;
  if (g.sendSteer) a |= kSteer;
  if (g.sendHandbrake) a |= kHandbrake;
  if (g.sendClutch) a |= kClutch;
  if (g.sendGear) a |= kGear;
  if (g.sendDirection) a |= kDirection;
  uint8_t b = static_cast<uint8_t>((g.sendChangingGear ? kChangingGear : 0) | (g.sendLowBeam ? kLowBeam : 0));
  uint8_t c = encodeSyncInformation(g.sendPosition, g.sendRotation, g.sendScale, g.sendVelocity, g.sendAngularVelocity,
                                    g.sendAtPositionalRestMessage, g.sendAtRotationalRestMessage);
  w.WriteByte(a);
  w.WriteByte(b);
  w.WriteByte(c);
  w.WriteFloat(state.ownerTimestamp);
  // From here on the order must match Deserialize field by field, since nothing on the wire names
  // a field.
  if (a & kGas) w.WriteHalf(state.gasInput);
  if (a & kBrake) w.WriteHalf(state.brakeInput);
  if (a & kSteer) w.WriteHalf(state.steerInput);
  if (a & kHandbrake) w.WriteHalf(state.handbrakeInput);
  if (a & kClutch) w.WriteHalf(state.clutchInput);
  if (a & kGear) w.WriteByte(state.gear);
  if (a & kDirection) w.WriteBool(state.direction);
  if (b & kChangingGear) w.WriteBool(state.changingGear);
  if (b & kLowBeam) w.WriteBool(state.lowBeamHeadLightsOn);
  if (c & positionMask) WriteAxes(w, g.syncPosition, state.position, g.isPositionCompressed);
  if (c & rotationMask) {
    engine::Vector3 euler = state.rotation.eulerAngles();
    // Compressed angles travel in radians and uncompressed ones in degrees. 90 degrees is written
    // as about 1.5708, and the reader scales it back by kRad2Deg.
    if (g.isRotationCompressed) euler *= kDeg2Rad;
    WriteAxes(w, g.syncRotation, euler, g.isRotationCompressed);
  }
  if (c & scaleMask) WriteAxes(w, g.syncScale, state.scale, g.isScaleCompressed);
  if (c & velocityMask) WriteAxes(w, g.syncVelocity, state.velocity, g.isVelocityCompressed);
  if (c & angularVelocityMask) {
    engine::Vector3 w3 = state.angularVelocity;
    if (g.isAngularVelocityCompressed) w3 *= kDeg2Rad;
    WriteAxes(w, g.syncAngularVelocity, w3, g.isAngularVelocityCompressed);
  }
  // No mask bit announces these two bytes; a side with a different setting would read a wrong
  // length. Only the low eight bits of each indicator travel.
  if (g.isSmoothingAuthorityChanges) w.WriteByte(static_cast<uint8_t>(g.ownerChangeIndicator));
  if (g.automaticallyResetTime) w.WriteByte(static_cast<uint8_t>(state.localTimeResetIndicator));
}

bool NetworkStateVexa::Deserialize(ByteReader& r, GlideLinkVexa* g) {
  uint8_t a = r.ReadByte();
  uint8_t b = r.ReadByte();
  uint8_t c = r.ReadByte();
  state.atPositionalRest = shouldBeAtPositionalRest(c);
  state.atRotationalRest = shouldBeAtRotationalRest(c);
  state.ownerTimestamp = r.ReadFloat();
  // Without a target the settings that give the layout are unknown, so reading ends after the
  // time. The result then tells only whether those first bytes were there, and the remaining
  // fields of `state` are not filled.
  if (!g) {
    engine::Debug::LogWarning("Could not find target for network state message.");
    return !r.Failed();
  }
  state.receivedTimestamp = g->localTime;

  // Absent fields come from the newest buffered state, or the car itself with an empty buffer.
  const StateVexa* newest = g->stateCount >= 1 ? g->stateBuffer[0].get() : nullptr;
  // Declared outside the branch because `newest` may point to it until the end of the method.
  StateVexa car;
  if (!newest) {
    car.copyFromGlideLink(*g);
    newest = &car;
  }
  state.gasInput = ReadHalfIf(r, a, kGas, newest->gasInput);
  state.brakeInput = ReadHalfIf(r, a, kBrake, newest->brakeInput);
  state.steerInput = ReadHalfIf(r, a, kSteer, newest->steerInput);
  state.handbrakeInput = ReadHalfIf(r, a, kHandbrake, newest->handbrakeInput);
  state.clutchInput = ReadHalfIf(r, a, kClutch, newest->clutchInput);
  state.gear = (a & kGear) ? r.ReadByte() : newest->gear;
  state.direction = ReadBoolIf(r, a, kDirection, newest->direction);
  state.changingGear = ReadBoolIf(r, b, kChangingGear, newest->changingGear);
  state.lowBeamHeadLightsOn = ReadBoolIf(r, b, kLowBeam, newest->lowBeamHeadLightsOn);

  if (c & positionMask) {
    // Only the synchronised axes are overwritten; the others keep what `state` held before the
    // call.
    ReadAxes(r, g->syncPosition, state.position, g->isPositionCompressed);
  } else {
    state.position = newest->position;
  }
  if (c & rotationMask) {
    engine::Vector3 euler;
    ReadAxes(r, g->syncRotation, euler, g->isRotationCompressed, kRad2Deg);
    state.rotation = engine::Quaternion::Euler(euler);
  } else {
    state.rotation = newest->rotation;
  }
  if (c & scaleMask) {
    ReadAxes(r, g->syncScale, state.scale, g->isScaleCompressed);
  } else {
    state.scale = newest->scale;
  }
  // Working copies: the component's own values stay untouched until the final check has passed.
  engine::Vector3 velocity = g->latestReceivedVelocity, angular = g->latestReceivedAngularVelocity;
  if (c & velocityMask) {
    // Axes that are not carried keep the receiving car's own values, as for position.
    ReadAxes(r, g->syncVelocity, state.velocity, g->isVelocityCompressed);
    velocity = state.velocity;
  } else {
    // An absent velocity falls back to the last one received, not to the newest buffered state as
    // the fields above do.
    state.velocity = velocity;
  }
  if (c & angularVelocityMask) {
    // With compression on, axes that are not carried end as zero; without it they keep what
    // `state` held.
    if (g->isAngularVelocityCompressed) state.angularVelocity = engine::Vector3::zero();
    ReadAxes(r, g->syncAngularVelocity, state.angularVelocity, g->isAngularVelocityCompressed, kRad2Deg);
    angular = state.angularVelocity;
  } else {
    state.angularVelocity = angular;
  }
  // The byte is read even though it is stored only later, because the next read depends on the
  // position after it.
  int ownerChange = g->isSmoothingAuthorityChanges ? r.ReadByte() : g->ownerChangeIndicator;
  if (g->automaticallyResetTime) state.localTimeResetIndicator = r.ReadByte();

  // A short state, or one whose time cannot order it, changes nothing on the component.
  if (r.Failed() || !std::isfinite(state.ownerTimestamp)) return false;
  // The counter stops at the serialization rate instead of growing without limit.
  if (g->receivedStatesCounter < GlideLinkVexa::SerializationRate()) ++g->receivedStatesCounter;
  g->latestReceivedVelocity = velocity;
  g->latestReceivedAngularVelocity = angular;
  g->ownerChangeIndicator = ownerChange;
  return true;
}
