#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkObservable.h"
#include "engine/physics/Rigidbody.h"
#include "sync/NetworkStateVexa.h"
#include "sync/StateVexa.h"
#include "sync/SyncMode.h"

namespace engine::vehicle {
class VehicleController;
}

/// Keeps a networked car's pose, velocities, driver inputs, indicators and low beam in step:
/// the owner sends delta states per serialisation tick, everyone else buffers them and
/// replays them a fixed delay behind an estimate of the owner's clock.
class GlideLinkVexa : public engine::net::NetworkCallbacksBehaviour, public engine::net::NetworkObservable {
 public:
  enum class ExtrapolationMode { None = 0, Limited = 1, Unlimited = 2 };
  enum class WhenToUpdateTransform { PerFrame = 0, PerPhysicsStep = 1 };
  enum class RestState { AT_REST = 0, JUST_STARTED_MOVING = 1, MOVING = 2 };
  enum class Indicators : uint8_t { None = 0, Left = 1, Right = 2, All = 3 };
  using validateStateDelegate = std::function<bool(const StateVexa& latestReceived, const StateVexa& latestValidated)>;

  float interpolationBackTime = 0.12f;
  ExtrapolationMode extrapolationMode = ExtrapolationMode::Limited;
  bool useExtrapolationTimeLimit = true;
  float extrapolationTimeLimit = 5;
  bool useExtrapolationDistanceLimit = false;
  float extrapolationDistanceLimit = 20;
  float sendPositionThreshold = 0, sendRotationThreshold = 0, sendScaleThreshold = 0, sendVelocityThreshold = 0,
        sendAngularVelocityThreshold = 0;
  float receivedPositionThreshold = 0, receivedRotationThreshold = 0;
  float snapPositionThreshold = 0, snapRotationThreshold = 0, snapScaleThreshold = 0;
  float positionLerpSpeed = 0.85f, rotationLerpSpeed = 0.85f, scaleLerpSpeed = 0.85f;
  float gasLerpSpeed = 0.85f, brakeLerpSpeed = 0.85f, steerLerpSpeed = 0.85f, handbrakeLerpSpeed = 0.85f;
  /// Stored only: the clutch is neither eased nor applied.
  float clutchLerpSpeed = 0.85f;
  float timeCorrectionSpeed = 0.1f;
  float snapTimeThreshold = 0.3f;
  SyncMode syncPosition = SyncMode::XYZ, syncRotation = SyncMode::XYZ, syncScale = SyncMode::XYZ,
           syncVelocity = SyncMode::XYZ, syncAngularVelocity = SyncMode::XYZ;
  /// Whether each axis of each quantity is synchronised under its sync mode.
  bool isSyncingXPosition() const { return SyncsX(syncPosition); }
  bool isSyncingYPosition() const { return SyncsY(syncPosition); }
  bool isSyncingZPosition() const { return SyncsZ(syncPosition); }
  bool isSyncingXRotation() const { return SyncsX(syncRotation); }
  bool isSyncingYRotation() const { return SyncsY(syncRotation); }
  bool isSyncingZRotation() const { return SyncsZ(syncRotation); }
  bool isSyncingXScale() const { return SyncsX(syncScale); }
  bool isSyncingYScale() const { return SyncsY(syncScale); }
  bool isSyncingZScale() const { return SyncsZ(syncScale); }
  bool isSyncingXVelocity() const { return SyncsX(syncVelocity); }
  bool isSyncingYVelocity() const { return SyncsY(syncVelocity); }
  bool isSyncingZVelocity() const { return SyncsZ(syncVelocity); }
  bool isSyncingXAngularVelocity() const { return SyncsX(syncAngularVelocity); }
  bool isSyncingYAngularVelocity() const { return SyncsY(syncAngularVelocity); }
  bool isSyncingZAngularVelocity() const { return SyncsZ(syncAngularVelocity); }
  bool isPositionCompressed = false, isRotationCompressed = false, isScaleCompressed = false,
       isVelocityCompressed = false, isAngularVelocityCompressed = false;
  bool automaticallyResetTime = true;
  float maxLocalTime = 4096;
  float minTimePrecision = 0.000244140625f;
  bool isSmoothingAuthorityChanges = false;
  WhenToUpdateTransform whenToUpdateTransform = WhenToUpdateTransform::PerFrame;
  validateStateDelegate validateStateMethod = validateState;
  bool setVelocityInsteadOfPositionOnNonOwners = false;
  bool useLocalTransformOnly = false;
  float maxPositionDifferenceForVelocitySyncing = 10;

  /// The serialisation rate (ticks per second) of the multiplayer client; enters the buffer length.
  static int SerializationRate();
  static bool validateState(const StateVexa&, const StateVexa&) { return true; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnNetworkSerialize(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo& info) override;
  /// A new owner of the view: with smoothed authority changes, the local new owner takes the
  /// newest state's velocities and clears every buffer.
  void OnOwnerChange(int newOwner, int previousOwner);

  void teleport() { teleportOwnedObjectFromOwner(); }
  /// Owner only: announces the current pose as a teleport to every other player.
  void teleportOwnedObjectFromOwner();
  void teleportAnyObject(const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Vector3& scale);
  void clearBuffer();
  void SetInvisible();
  void SetInvisibleNonRPC();

  // Car accessors (through the vehicle package).
  float getGas() const;
  float getBrake() const;
  float getSteer() const;
  float getHandbrake() const;
  float getClutch() const { return 0; }
  /// The indicator state: All wins over Left, Left over Right.
  uint8_t getGear() const;
  bool getDirection() const { return true; }
  bool getChangingGear() const { return false; }
  bool getLowBeamHeadLightsOn() const;
  void setGas(float v) { currentGas = v; }
  void setBrake(float v) { currentBrake = v; }
  void setSteer(float v) { currentSteer = v; }
  void setHandbrake(float v) { currentHandbrake = v; }
  void setGear(uint8_t indicators);
  void setLowBeam(bool on);
  void setClutch(float) {}
  void setDirection(bool) {}
  void setChangingGear(bool) {}

  engine::Vector3 getPosition() const;
  engine::Quaternion getRotation() const;
  engine::Vector3 getScale() const;
  /// Nothing for an infinite component; moves the body when updating per physics step and not teleporting.
  void setPosition(const engine::Vector3& position, bool isTeleporting);
  void setRotation(const engine::Quaternion& rotation, bool isTeleporting);
  void setScale(const engine::Vector3& scale);

  /// The car's rigid body, if any.
  engine::Rigidbody* Body() const { return rigidbody_.get(); }
  engine::vehicle::VehicleController* CarController() const;

  float approximateNetworkTimeOnOwner() const { return _ownerTime + (localTime - lastTimeOwnerTimeWasSet); }
  void setApproximateNetworkTimeOnOwner(float value);
  void forceStateSendNextOnNetplaySerializeView() { forceStateSend = true; }
  void stopEasing();

  /// One update (frame or physics step) of length dt; `owner` says whether this player owns the car.
  void RunUpdate(float dt, bool owner);
  void resetLocalTime();

  /// The owner's serialisation tick: decides and, when something changed, writes the state into
  /// `bytes`. Returns whether a state follows (the stream's bool).
  bool WriteTick(std::vector<uint8_t>& bytes);
  /// A receiver's serialisation tick. A state that does not read whole is dropped with a
  /// rate-limited warning; returns whether one was added to the buffer.
  bool ReadTick(std::span<const uint8_t> bytes, bool owner);
  void sendState();
  void addState(std::shared_ptr<StateVexa> state);
  void insertTeleportState(std::shared_ptr<StateVexa> state);

  /// "RpcTeleport" from the controller: position, Euler degrees, scale (unused), owner local time.
  void OnRpcTeleport(const engine::Vector3& position, const engine::Vector3& euler, float ownerLocalTime);
  /// "RpcClearBuffer" from the controller.
  void OnRpcClearBuffer();
  /// The pose to announce as a teleport; fills latestTeleportedFrom*.
  void StoreTeleportPose();

  // Clock.
  float localTime = 0;
  int localTimeResetIndicator = 0;
  float _ownerTime = 0;
  float lastTimeOwnerTimeWasSet = 0;
  int receivedStatesCounter = 0;
  float currentDeltaTime = 0;

  // Buffer.
  /// Index 0 the newest; entries stay after stateCount drops (emptying only resets the count).
  std::vector<std::shared_ptr<StateVexa>> stateBuffer;
  int stateCount = 0;
  std::shared_ptr<StateVexa> latestValidatedState;
  /// The end state of the previous interpolation.
  std::shared_ptr<StateVexa> latestEndStateUsed;
  StateVexa targetTempState;
  NetworkStateVexa sendingTempState;

  // Receiver.
  bool extrapolatedLastFrame = false, triedToExtrapolateTooFar = false;
  float timeSpentExtrapolating = 0;
  bool dontEasePosition = false, dontEaseRotation = false, dontEaseScale = false;
  engine::Vector3 latestReceivedVelocity, latestReceivedAngularVelocity;
  float currentGas = 0, currentBrake = 0, currentSteer = 0, currentHandbrake = 0;
  float latestAuthorityChangeTime = 0;
  int ownerChangeIndicator = 1;
  int previousReceivedOwnerInt = 0;

  // Owner.
  float lastGasWhenStateWasSent = 0, lastBrakeWhenStateWasSent = 0, lastSteerWhenStateWasSent = 0,
        lastHandbrakeWhenStateWasSent = 0, lastClutchWhenStateWasSent = 0;
  uint8_t lastGearWhenStateWasSent = 0;
  bool lastDirectionWhenStateWasSent = false, lastChangingGearWhenStateWasSent = false,
       lastLowBeamWhenStateWasSent = false;
  engine::Vector3 lastPositionWhenStateWasSent;
  engine::Quaternion lastRotationWhenStateWasSent = engine::Quaternion::identity();
  engine::Vector3 lastScaleWhenStateWasSent, lastVelocityWhenStateWasSent, lastAngularVelocityWhenStateWasSent;
  engine::Vector3 positionLastAttemptedToSend;
  engine::Quaternion rotationLastAttemptedToSend = engine::Quaternion::identity();
  float lastTimeAttemptedToSend = 0;
  bool forceStateSend = false, sendAtPositionalRestMessage = false, sendAtRotationalRestMessage = false;
  bool sendGas = false, sendBrake = false, sendSteer = false, sendHandbrake = false, sendClutch = false,
       sendGear = false, sendDirection = false, sendChangingGear = false, sendLowBeam = false, sendPosition = false,
       sendRotation = false, sendScale = false, sendVelocity = false, sendAngularVelocity = false;
  RestState restStatePosition = RestState::MOVING, restStateRotation = RestState::MOVING;
  int samePositionCount = 0, sameRotationCount = 0;
  int atRestThresholdCount = 1;
  engine::Vector3 latestTeleportedFromPosition;
  engine::Quaternion latestTeleportedFromRotation = engine::Quaternion::identity();
  bool shouldSendNextNetworkUpdate = false;

 private:
  void adjustOwnerTime();
  void resetRemoteTime();
  void shiftIn(std::shared_ptr<StateVexa> state);
  int indexOf(const std::shared_ptr<StateVexa>& state) const;
  void detectRest(bool same, bool awayFromTeleport, RestState& state, int& count);

  // Replay (on receivers).
  void replay();
  void interpolate(float time);
  void teleportCheck(int start, int& end, float time, float& t);
  void setAllNoEasing();
  bool extrapolate(float time);
  void velocityCorrection(StateVexa& target);
  void applyTarget();

  void DeclareRemoteCalls();
  bool IsOwner() const;
  void Tick(float dt);
  void WatchOwner();

  engine::Ref<engine::Rigidbody> rigidbody_;
  std::vector<uint8_t> writeBuffer_;
  int sceneLoadedHandler_ = 0;
  int lastOwnerSeen_ = 0;
};
