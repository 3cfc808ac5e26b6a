/*
 * Synchronizes an object's pose, velocities and car inputs between its owner and the other
 * clients. On the owner, WriteTick lets sendState compare the current values with the last sent
 * ones and serializes a state when something changed or a send is forced. On the others, ReadTick
 * puts received states into stateBuffer, newest first, and RunUpdate advances an estimate of the
 * owner's clock before it replays them. Both sides share localTime, which is set back to zero now
 * and then; stored times are shifted with it so that their differences survive. Teleports arrive
 * as their own calls and are inserted by owner time.
 */
#include "sync/GlideLinkVexa.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "sync/CarIndicators.h"
#include "sync/PacketWarning.h"
#include "sync/QuaternionSyncItem.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

PacketWarning& StateWarning() {
  // The function-local static is shared by all instances and built on first use.
  static PacketWarning warning("[GlideLinkVexa] ");
  return warning;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace

void GlideLinkVexa::Awake() {
  double product = static_cast<double>(interpolationBackTime) * SerializationRate();
  int length = 30;
  // An infinite or absurd product keeps the least length instead of overflowing the count.
  if (std::isfinite(product) && product < 4096) length = std::max(30, 2 * (static_cast<int>(std::floor(product)) + 1));
  stateBuffer.assign(static_cast<std::size_t>(length), nullptr);
  rigidbody_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  // The stand-in has no 2D bodies: without a body there are no velocities to carry.
  if (!rigidbody_) {
    syncVelocity = SyncMode::NONE;
    syncAngularVelocity = SyncMode::NONE;
  }
  // Unlimited extrapolation overrides both limits, whatever they were set to.
  if (extrapolationMode == ExtrapolationMode::Unlimited) {
    useExtrapolationDistanceLimit = false;
    useExtrapolationTimeLimit = false;
  }
  sendingTempState.glideLink = this;
  DeclareRemoteCalls();
}

engine::vehicle::VehicleController* GlideLinkVexa::CarController() const {
  return GetComponent<engine::vehicle::VehicleController>();
}

float GlideLinkVexa::getGas() const {
  auto* c = CarController();
  return c ? c->throttleInput_V : 0;
}
float GlideLinkVexa::getBrake() const {
  auto* c = CarController();
  return c ? c->brakeInput_V : 0;
}
float GlideLinkVexa::getSteer() const {
  auto* c = CarController();
  return c ? c->steerInput_V : 0;
}
float GlideLinkVexa::getHandbrake() const {
  auto* c = CarController();
  return c ? c->handbrakeInput_V : 0;
}

// The value carried as gear is what CarIndicators reads from the vehicle's lights, not a gearbox
// position; setGear writes it back the same way.
uint8_t GlideLinkVexa::getGear() const {
  auto* c = CarController();
  return CarIndicators::Read(c ? c->Lights() : nullptr);
}

bool GlideLinkVexa::getLowBeamHeadLightsOn() const {
  auto* c = CarController();
  auto* lights = c ? c->Lights() : nullptr;
  return lights && lights->lowBeamHeadlights;
}

void GlideLinkVexa::setGear(uint8_t value) {
  auto* c = CarController();
  CarIndicators::Write(c ? c->Lights() : nullptr, value);
}

void GlideLinkVexa::setLowBeam(bool on) {
  auto* c = CarController();
  if (auto* lights = c ? c->Lights() : nullptr) lights->lowBeamHeadlights = on;
}

Vector3 GlideLinkVexa::getPosition() const {
  return useLocalTransformOnly ? transform()->localPosition() : transform()->position();
}

Quaternion GlideLinkVexa::getRotation() const {
  return useLocalTransformOnly ? transform()->localRotation() : transform()->rotation();
}

Vector3 GlideLinkVexa::getScale() const { return transform()->localScale(); }

void GlideLinkVexa::setPosition(const Vector3& position, bool isTeleporting) {
  // Not-a-number is refused with the infinities: either would poison the body for good.
  if (!Finite(position)) return;
  // Local mode writes to the transform and bypasses the body. Otherwise the body is moved only for
  // ordinary updates in per-physics-step mode; a teleport is written straight to the transform.
  // setRotation chooses in the same way.
  if (useLocalTransformOnly) {
    transform()->SetLocalPosition(position);
  } else if (rigidbody_ && !isTeleporting && whenToUpdateTransform == WhenToUpdateTransform::PerPhysicsStep) {
    rigidbody_->MovePosition(position);
  } else {
    transform()->SetPosition(position);
  }
}

void GlideLinkVexa::setRotation(const Quaternion& rotation, bool isTeleporting) {
  if (!Finite(rotation)) return;
  if (useLocalTransformOnly) {
    transform()->SetLocalRotation(rotation);
  } else if (rigidbody_ && !isTeleporting && whenToUpdateTransform == WhenToUpdateTransform::PerPhysicsStep) {
    rigidbody_->MoveRotation(rotation);
  } else {
    transform()->SetRotation(rotation);
  }
}

void GlideLinkVexa::setScale(const Vector3& scale) { transform()->SetLocalScale(scale); }

// The two fields belong together: the owner's time now is _ownerTime plus the local time passed
// since it was set, so changing one without the other would shift the estimate.
void GlideLinkVexa::setApproximateNetworkTimeOnOwner(float value) {
  _ownerTime = value;
  lastTimeOwnerTimeWasSet = localTime;
}

void GlideLinkVexa::stopEasing() {
  dontEasePosition = true;
  dontEaseRotation = true;
  dontEaseScale = true;
}

void GlideLinkVexa::RunUpdate(float dt, bool owner) {
  currentDeltaTime = dt;
  localTime += dt;
  // The reset comes before the clock estimate and the replay, so both work with times already
  // shifted.
  if (automaticallyResetTime && localTime > maxLocalTime) resetLocalTime();
  if (owner) return;
  adjustOwnerTime();
  if (stateCount > 0) replay();
}

void GlideLinkVexa::resetLocalTime() {
  // Subtracting the old local time from stored stamps keeps their ages: at 1000 s a state received
  // at 999.5 becomes -0.5 and is still half a second old. Owner timestamps are left alone because
  // they belong to the sender's clock.
  lastTimeOwnerTimeWasSet -= localTime;
  lastTimeAttemptedToSend -= localTime;
  latestAuthorityChangeTime -= localTime;
  for (int i = 0; i < stateCount; ++i)
    if (auto& s = stateBuffer[static_cast<std::size_t>(i)]) s->receivedTimestamp -= localTime;
  // The changed number lets receivers tell a clock that restarted from a packet that came late;
  // the forced send below puts it on the wire at the next tick.
  localTimeResetIndicator = (localTimeResetIndicator + 1) % 128;
  localTime = 0;
  forceStateSend = true;
}

// Runs one send tick and returns whether bytes holds a state to send; if not, bytes is left
// untouched.
bool GlideLinkVexa::WriteTick(std::vector<uint8_t>& bytes) {
  sendState();
  bool follows = shouldSendNextNetworkUpdate;
  if (follows) {
    bytes.clear();
    ByteWriter writer(bytes);
    sendingTempState.Serialize(writer);
    shouldSendNextNetworkUpdate = false;
  }
  // Pose and time are recorded on every tick, sent or not, because rest detection compares
  // neighbouring ticks and the first state after rest describes the previous one.
  positionLastAttemptedToSend = getPosition();
  rotationLastAttemptedToSend = getRotation();
  lastTimeAttemptedToSend = localTime;
  // The one-shot flags are cleared after serialization, so a force requested between ticks lasts
  // until a tick has handled it.
  forceStateSend = false;
  sendAtPositionalRestMessage = false;
  sendAtRotationalRestMessage = false;
  return follows;
}

// Tracks rest for position or rotation over successive ticks. Enough unchanged ticks lead to
// AT_REST, and the first change leads to JUST_STARTED_MOVING for one moving tick and then to
// MOVING. Entering and leaving rest both force a full send, so receivers learn of the stop and the
// start at once.
void GlideLinkVexa::detectRest(bool same, bool awayFromTeleport, RestState& state, int& count) {
  if (same) {
    if (state != RestState::AT_REST) ++count;
    // With a threshold of 3, the third unchanged tick declares rest. The count is not raised while
    // at rest, so the forced send happens once per stop.
    if (count == atRestThresholdCount) {
      count = 0;
      state = RestState::AT_REST;
      forceStateSend = true;
    }
  } else if (state == RestState::AT_REST) {
    // A change that lands on the pose stored by StoreTeleportPose is not taken as the start of
    // movement.
    if (awayFromTeleport) {
      state = RestState::JUST_STARTED_MOVING;
      forceStateSend = true;
    } else {
      count = 0;
    }
  } else if (state == RestState::JUST_STARTED_MOVING) {
    state = RestState::MOVING;
  } else {
    count = 0;
  }
}

void GlideLinkVexa::sendState() {
  Vector3 position = getPosition();
  Quaternion rotation = getRotation();
  if (syncPosition == SyncMode::NONE) {
    restStatePosition = RestState::AT_REST;
  } else {
    // Rest is settled before the send flags are worked out, because detectRest can set
    // forceStateSend, which they read.
    Vector3 fromTeleport = position - latestTeleportedFromPosition;
    bool away = std::fabs(fromTeleport.x) > 0.005f || std::fabs(fromTeleport.y) > 0.005f || std::fabs(fromTeleport.z) > 0.005f;
    detectRest((position - positionLastAttemptedToSend).sqrMagnitude() < 1e-10f, away, restStatePosition,
               samePositionCount);
  }
  if (syncRotation == SyncMode::NONE) {
    restStateRotation = RestState::AT_REST;
  } else {
    // A dot product above 0.999999 means the rotations differ by less than about 0.16 degrees,
    // which counts as unchanged.
    detectRest(Quaternion::Dot(rotation, rotationLastAttemptedToSend) > 0.999999f,
               Quaternion::Dot(rotation, latestTeleportedFromRotation) <= 0.999999f, restStateRotation,
               sameRotationCount);
  }

  if (forceStateSend) {
    sendGas = sendBrake = sendSteer = sendHandbrake = sendClutch = sendGear = sendDirection = sendChangingGear =
        sendLowBeam = true;
  } else {
    sendGas = getGas() != lastGasWhenStateWasSent;
    sendBrake = getBrake() != lastBrakeWhenStateWasSent;
    sendSteer = getSteer() != lastSteerWhenStateWasSent;
    sendHandbrake = getHandbrake() != lastHandbrakeWhenStateWasSent;
    // Clutch, direction and changing gear are not read from the car: the last sent values are
    // compared with the constants 0, true and false.
    sendClutch = lastClutchWhenStateWasSent != 0;
    sendGear = getGear() != lastGearWhenStateWasSent;
    sendDirection = !lastDirectionWhenStateWasSent;
    sendChangingGear = lastChangingGearWhenStateWasSent;
    sendLowBeam = getLowBeamHeadLightsOn() != lastLowBeamWhenStateWasSent;
  }

  auto changed = [](const Vector3& now, const Vector3& last, float threshold) {
    float sq = (now - last).sqrMagnitude();
    // Movement under 0.00001 units is treated as noise even with a threshold of 0, which otherwise
    // sends on any change. With a threshold of 0.1 a move of 0.05 is held back until the distance
    // from the last sent value exceeds 0.1.
    if (sq < 1e-10f) return false;
    return threshold == 0 || std::sqrt(sq) > threshold;
  };
  sendPosition = syncPosition != SyncMode::NONE &&
                 (forceStateSend || changed(position, lastPositionWhenStateWasSent, sendPositionThreshold));
  sendRotation = false;
  if (syncRotation != SyncMode::NONE) {
    if (forceStateSend) {
      sendRotation = true;
    } else if (Quaternion::Dot(rotation, lastRotationWhenStateWasSent) <= 0.999999f) {
      sendRotation = sendRotationThreshold == 0 ||
                     QuaternionSyncItem::AngleBetween(rotation, lastRotationWhenStateWasSent) > sendRotationThreshold;
    }
  }
  sendScale = syncScale != SyncMode::NONE &&
              (forceStateSend || changed(getScale(), lastScaleWhenStateWasSent, sendScaleThreshold));
  engine::Rigidbody* body = rigidbody_.get();
  sendVelocity = body && syncVelocity != SyncMode::NONE &&
                 (forceStateSend || changed(body->velocity(), lastVelocityWhenStateWasSent, sendVelocityThreshold));
  // The angular velocity is converted to degrees first, so the threshold and the last sent value
  // are in degrees per second.
  sendAngularVelocity = body && syncAngularVelocity != SyncMode::NONE &&
                        (forceStateSend || changed(body->angularVelocity() * 57.29578f,
                                                   lastAngularVelocityWhenStateWasSent, sendAngularVelocityThreshold));

  if (!(sendGas || sendBrake || sendSteer || sendHandbrake || sendClutch || sendGear || sendDirection ||
        sendChangingGear || sendLowBeam || sendPosition || sendRotation || sendScale || sendVelocity ||
        sendAngularVelocity))
    return;

  // The copy takes the current values; the lines below then replace parts of it, so it has to come
  // first.
  sendingTempState.copyFromGlideLink(*this);
  StateVexa& s = sendingTempState.state;
  if (restStatePosition == RestState::AT_REST) sendAtPositionalRestMessage = true;
  if (restStateRotation == RestState::AT_REST) sendAtRotationalRestMessage = true;
  bool positionStarted = restStatePosition == RestState::JUST_STARTED_MOVING;
  bool rotationStarted = restStateRotation == RestState::JUST_STARTED_MOVING;
  // The part that started moving takes the last sent pose, the one receivers already hold.
  if (positionStarted) s.position = lastPositionWhenStateWasSent;
  if (rotationStarted) s.rotation = lastRotationWhenStateWasSent;
  // The first state after rest describes the rest pose as it stood at the previous tick.
  if (positionStarted || rotationStarted) {
    // Stamping the rest pose with the previous tick's time puts it right before the movement. An
    // object at rest since 10 s that moves at 20.0 sends the rest pose for about 19.97 at 30 ticks
    // a second, so interpolation does not spread the start over ten seconds.
    s.ownerTimestamp = lastTimeAttemptedToSend;
    // A part that did not just start uses the previous tick's value, so that it fits the earlier
    // timestamp.
    if (!positionStarted) s.position = positionLastAttemptedToSend;
    if (!rotationStarted) s.rotation = rotationLastAttemptedToSend;
  }
  shouldSendNextNetworkUpdate = true;
}

// Reads one received state and returns whether it entered the buffer. The owner still parses it
// but then drops it, since its own object is the source.
bool GlideLinkVexa::ReadTick(std::span<const uint8_t> bytes, bool owner) {
  auto received = std::make_shared<NetworkStateVexa>(*this);
  ByteReader reader(bytes);
  if (!received->Deserialize(reader, this)) {
    StateWarning().Warn("Dropped a state that does not read whole.");
    return false;
  }
  if (owner) return false;
  // The aliasing constructor yields a pointer to the inner state that shares ownership of the
  // whole received object, which stays alive as long as the buffer holds the state.
  auto state = std::shared_ptr<StateVexa>(received, &received->state);
  // A new owner has its own clock, so the estimate is set anew and the old owner's states are
  // discarded.
  if (isSmoothingAuthorityChanges && ownerChangeIndicator != previousReceivedOwnerInt) {
    setApproximateNetworkTimeOnOwner(state->ownerTimestamp);
    latestAuthorityChangeTime = localTime;
    stateCount = 0;
    restStatePosition = restStateRotation = RestState::MOVING;
    auto synthetic = std::make_shared<StateVexa>();
    synthetic->copyFromGlideLink(*this);
    synthetic->ownerTimestamp = state->ownerTimestamp - interpolationBackTime;
    synthetic->receivedTimestamp = state->receivedTimestamp;
    addState(synthetic);
    previousReceivedOwnerInt = ownerChangeIndicator;
  }
  int before = stateCount;
  auto newestBefore = stateCount > 0 ? stateBuffer[0] : nullptr;
  addState(state);
  // A full buffer keeps its count when a state is added, so a changed newest entry is checked as
  // well.
  return stateCount != before || (stateCount > 0 && stateBuffer[0] != newestBefore);
}

void GlideLinkVexa::shiftIn(std::shared_ptr<StateVexa> state) {
  // Rotating through reverse iterators moves every entry one place back and brings the last slot
  // to the front, where the new state overwrites it: in a full buffer a, b, c the oldest, c, is
  // replaced.
  std::rotate(stateBuffer.rbegin(), stateBuffer.rbegin() + 1, stateBuffer.rend());
  stateBuffer[0] = std::move(state);
  stateCount = std::min(stateCount + 1, static_cast<int>(stateBuffer.size()));
}

// Compares pointers, not contents; -1 means the state is null or no longer buffered.
int GlideLinkVexa::indexOf(const std::shared_ptr<StateVexa>& state) const {
  if (!state) return -1;
  for (int i = 0; i < stateCount; ++i)
    if (stateBuffer[static_cast<std::size_t>(i)] == state) return i;
  return -1;
}

void GlideLinkVexa::addState(std::shared_ptr<StateVexa> state) {
  // Each state is checked against the last accepted one; the very first has nothing to be compared
  // with and passes.
  if (latestValidatedState && !validateStateMethod(*state, *latestValidatedState)) return;
  latestValidatedState = state;
  if (stateCount > 1) {
    const StateVexa& newest = *stateBuffer[0];
    // Timestamps can be compared only within one run of the sender's clock. With equal indicators
    // an equal or older state is dropped; a different one means the clock restarted.
    if (state->localTimeResetIndicator == newest.localTimeResetIndicator) {
      if (state->ownerTimestamp <= newest.ownerTimestamp) return;
    } else {
      // This has to happen before the new state goes in, because its timestamp already belongs to
      // the restarted clock and must not be shifted.
      resetRemoteTime();
    }
  }
  shiftIn(std::move(state));
}

void GlideLinkVexa::resetRemoteTime() {
  // Moves the estimate and every buffered stamp into the restarted clock. With a maxLocalTime of
  // 1000, a state from 999.9 becomes -0.1 and stays in order before a new one at 0.05.
  _ownerTime = _ownerTime + (localTime - lastTimeOwnerTimeWasSet) - maxLocalTime;
  lastTimeOwnerTimeWasSet = localTime;
  targetTempState.ownerTimestamp -= maxLocalTime;
  for (int i = 0; i < stateCount; ++i)
    if (auto& s = stateBuffer[static_cast<std::size_t>(i)]) s->ownerTimestamp -= maxLocalTime;
}

void GlideLinkVexa::adjustOwnerTime() {
  const StateVexa* newest = stateBuffer.empty() ? nullptr : stateBuffer[0].get();
  // Without a state there is nothing to estimate from, and when the newest is fully at rest the
  // estimate is left to run on uncorrected.
  if (!newest || (newest->atPositionalRest && newest->atRotationalRest)) return;
  // The owner's clock is taken as the newest state's stamp plus the local time since it arrived.
  float estimate = newest->ownerTimestamp + (localTime - newest->receivedTimestamp);
  float step = std::max(minTimePrecision, timeCorrectionSpeed * currentDeltaTime);
  float approximate = approximateNetworkTimeOnOwner();
  float error = std::fabs(approximate - estimate);
  // The estimate is taken over at once when the error is below one step, when few states have
  // arrived yet, or when the error is too large to close gradually. Otherwise the clock moves one
  // step: from 10.00 towards 10.05 with a step of 0.01 it becomes 10.01, which avoids visible
  // jumps in the replay.
  if (error < step || receivedStatesCounter < SerializationRate() || error > snapTimeThreshold) {
    _ownerTime = estimate;
  } else {
    _ownerTime = estimate > approximate ? approximate + step : approximate - step;
  }
  // The approximate time already includes the local time passed so far, so the reference must move
  // with it or that time would be counted twice.
  lastTimeOwnerTimeWasSet = localTime;
}

void GlideLinkVexa::StoreTeleportPose() {
  latestTeleportedFromPosition = getPosition();
  latestTeleportedFromRotation = getRotation();
}

void GlideLinkVexa::OnRpcTeleport(const Vector3& position, const Vector3& euler, float ownerLocalTime) {
  // A NaN time would become the buffer's clock and never compare again.
  if (!Finite(position) || !Finite(euler) || !std::isfinite(ownerLocalTime)) return;
  auto state = std::make_shared<StateVexa>();
  // The live values fill all fields first, and the teleport's pose and times then replace theirs.
  // The owner stamp is in the owner's clock, the received stamp in the local one.
  state->copyFromGlideLink(*this);
  state->position = position;
  state->rotation = Quaternion::Euler(euler);
  state->ownerTimestamp = ownerLocalTime;
  state->teleport = true;
  state->receivedTimestamp = localTime;
  gameObject()->SendMessage("RespawnedNonRPC", {}, engine::SendMessageOptions::DontRequireReceiver);
  insertTeleportState(std::move(state));
}

void GlideLinkVexa::insertTeleportState(std::shared_ptr<StateVexa> state) {
  // Marked as resting in both parts, so adjustOwnerTime leaves the clock alone while this state is
  // the newest.
  state->atPositionalRest = true;
  state->atRotationalRest = true;
  if (stateCount == 0) {
    // With an empty buffer there is no other state to derive the owner's time from, so the
    // teleport sets it.
    setApproximateNetworkTimeOnOwner(state->ownerTimestamp);
    shiftIn(std::move(state));
    return;
  }
  if (state->ownerTimestamp >= stateBuffer[0]->ownerTimestamp) {
    shiftIn(std::move(state));
    return;
  }
  int length = static_cast<int>(stateBuffer.size());
  // A full buffer has no room for something older than its oldest entry.
  if (stateCount == length && state->ownerTimestamp < stateBuffer[static_cast<std::size_t>(stateCount - 1)]->ownerTimestamp)
    return;
  // Directly on the older side of the oldest buffered state that is later than it.
  int at = 0;
  // Searches from the oldest end for the first state later than the teleport. For stamps 5, 4, 3
  // and a teleport at 3.5 that is the 4, so the teleport goes to index 2 and the 3 moves to index
  // 3.
  for (int i = stateCount - 1; i >= 0; --i) {
    if (stateBuffer[static_cast<std::size_t>(i)]->ownerTimestamp > state->ownerTimestamp) {
      at = i + 1;
      break;
    }
  }
  // When the buffer is full the shift starts at the last slot, so the oldest state is overwritten.
  // Copying from the back keeps entries from being lost before they are moved.
  int last = std::min(stateCount, length - 1);
  for (int i = last; i > at; --i) stateBuffer[static_cast<std::size_t>(i)] = stateBuffer[static_cast<std::size_t>(i - 1)];
  stateBuffer[static_cast<std::size_t>(at)] = std::move(state);
  stateCount = std::min(stateCount + 1, length);
}

void GlideLinkVexa::OnRpcClearBuffer() {
  // Resetting the count empties the buffer logically; the slots keep their pointers until new
  // states replace them.
  stateCount = 0;
  // Leaving rest this way makes the owner count unchanged ticks again, so a standing object ends
  // in another forced send.
  restStatePosition = RestState::MOVING;
  restStateRotation = RestState::MOVING;
}
