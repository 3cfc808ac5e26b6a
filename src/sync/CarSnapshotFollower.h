#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sync/BodyState.h"

/// The moment a copy looks at its snapshots: physics and frame time (s) and the server clock (ms, wrapping).
struct ClockNow {
  double physicsTime = 0;
  double frameTime = 0;
  int32_t serverMs = 0;
};

/// The player-car copy's pure half: eight time-stamped snapshots on a clock derived from server
/// time, the target pose by interpolation or projection, and the step that steers the copy's
/// body towards it. The component feeds it packets and applies what it answers.
class CarSnapshotFollower {
 public:
  static constexpr int SNAPSHOT_CAPACITY = 8;
  static constexpr float MAX_BLEND_DISTANCE = 3;
  static constexpr int CLOCK_RESET_MS = 50;
  static constexpr float STOP_SPEED = 0.5f;
  static constexpr float MAX_PROJECTED_ACCELERATION = 15;
  static constexpr float ACCELERATION_SMOOTHING = 0.15f;
  static constexpr double CONTACT_REARM_TIME = 1;

  struct Snapshot {
    int32_t timeMs = 0;
    BodyState state;
  };

  enum class Action { None, MoveKinematic, Snap, Correct };
  struct StepResult {
    Action action = Action::None;
    /// The body's new pose and velocities (for a kinematic move only the pose).
    BodyState body;
  };

  bool teleportEnabled = true;
  float teleportDistanceFactor = 1.5f;
  float teleportAngleFactor = 1.5f;
  float prediction = 1;
  float maxExtrapolation = 0.3f;
  float coastTime = 0.5f;
  float positionGain = 5;
  float rotationGain = 8;
  float maxCorrectionAcceleration = 20;
  float maxAngularCorrectionAcceleration = 30;
  float blendRate = 10;
  float turnSmoothing = 0.5f;
  float residualCorrection = 1.5f;
  float contactCorrection = 0.2f;
  float contactSoftTime = 0.3f;
  float stuckDistance = 1;
  float stuckAngle = 10;
  float stuckTime = 0.75f;

  /// Every frame on a copy: anchors the clock, or re-anchors it when server time drifted over 50 ms.
  void CheckClock(const ClockNow& now);
  /// Age of a packet sent at serverMs; negative for one stamped after the anchor.
  float SecondsSince(int32_t serverMs, const ClockNow& now);

  /// A packet was read (blend) or a teleport arrived (no blend): records `state` at timeMs.
  void PushSnapshot(int32_t timeMs, const BodyState& state, bool blend, const ClockNow& now);
  /// The target now, by projection ahead of the newest snapshot or interpolation between two.
  std::optional<BodyState> Evaluate(const ClockNow& now);
  /// One physics step of the copy's body towards the target.
  StepResult Step(const BodyState& body, bool kinematic, float dt, const ClockNow& now);
  /// The local player's car touched the copy: softer corrections for a while, at most once per rearm time.
  void OnLocalCarContact(double physicsTime);
  /// A teleport empties the buffer and forgets the travel model before its snapshot is pushed.
  void ClearForTeleport();

  float RenderAge() const;
  float AheadOfNewest(const ClockNow& now);
  /// Speed t seconds ahead on the travel model, never crossing zero.
  float SpeedAt(float t) const;
  bool ShouldSnap(float distance, float angle, const engine::Vector3& velocity, const engine::Vector3& angularVelocity,
                  bool fresh, bool resync, double now);

  std::array<Snapshot, SNAPSHOT_CAPACITY> snapshots{};
  int snapshotCount = 0;
  float smoothedAge = -1;
  engine::Vector3 blendOffset;
  engine::Quaternion blendRotation = engine::Quaternion::identity();
  double softUntil = 0, softRearmAt = 0;
  engine::Vector3 targetPosition;
  bool travelKnown = false;
  engine::Vector3 travelForward;
  float travelYawRate = 0, travelSpeed = 0, travelAcceleration = 0;
  float bestStuckError = -1;
  double lastStuckProgress = 0;
  bool resyncPending = false;
  int32_t clockServerMs = 0;
  double clockLocalTime = 0;
  bool clockAnchored = false;

 private:
  void Anchor(const ClockNow& now);
  void UpdateTravel(const Snapshot& snapshot, float gap);
  BodyState Project(const Snapshot& s, float ahead) const;
  static BodyState Interpolate(const Snapshot& a, const Snapshot& b, float u, float span);
  void ResetBlend();
  const Snapshot& Newest() const { return snapshots[static_cast<std::size_t>(snapshotCount - 1)]; }
};
