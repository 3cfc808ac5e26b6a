#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

class LN_GamePlayHandler;
namespace engine::render {
class Camera;
}
class LN_LightDummy;
class LN_TrafficPooling;
class LN_TrafficGhostZone;

/// An AI traffic car: drives its lane kinematically through its body with a two-axle model,
/// follows the car ahead, changes lanes by the traffic's aggression, reacts to headlight
/// flashes and crashes on hard player hits. The pool places and recycles it.
class LN_TrafficCar : public engine::MonoBehaviour {
 public:
  enum class ChangingLines { Straight = 0, Right = 1, Left = 2 };
  enum class SignalsOn { Off = 0, Right = 1, Left = 2, All = 3 };

  static constexpr int CollidersInFrontMaxCount = 20;

  /// The box in front of the car that finds the car to follow.
  struct TriggerInfo {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 size;
    engine::Vector3 center;
    int mask = 0;
    int collidersCount = 0;
    std::array<engine::Collider*, CollidersInFrontMaxCount> colliders{};

    /// Fills `colliders` with the non-trigger colliders of `mask` inside the box.
    void Overlap();
  };

  static constexpr float triggerLength = 60;
  static constexpr float timeToDriveAfterCrash = 20;
  static constexpr float changeLanesOnBlinkChance = 0.88f;
  static constexpr float maxWheelSteerLowSpeed = 30;
  static constexpr float maxWheelSteerHighSpeed = 3;
  static constexpr float steerGainLowSpeed = 1.35f;
  static constexpr float steerGainHighSpeed = 0.64f;
  static constexpr float SPEED_RANGE = 10;
  static constexpr float RANDOM_LINE_CHANGE_CHANCE = 0.2f;
  /// Margin (m) of the release zone around the body and the front zone.
  static constexpr float GhostMargin = 0.5f;
  /// Length (m) of the zone ahead of the body that lets a catching-up player car through.
  static constexpr float FrontCheckLength = 5;

  /// A player car seen by the ghost zones.
  struct Contact {
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    int insideCount = 0;
    bool ghosted = false;
  };

  // Template settings.
  engine::Ref<engine::BoxCollider> bodyCollider;
  int CarIndex = 0;
  engine::Vector2 minMaxReactionTime{0.7f, 1.5f};
  float maximumSpeed = 10;
  float wheelRadius = 1;
  std::vector<engine::Ref<engine::Transform>> wheelModels;
  std::vector<engine::Ref<LN_LightDummy>> headLights;
  std::vector<engine::Ref<LN_LightDummy>> brakeLights;
  std::vector<engine::Ref<LN_LightDummy>> signalLights;
  engine::audio::AudioClipRef engineSound;
  float soundPitch = 1;
  float volume = 0.3f;
  engine::audio::AudioMixerGroupRef audioMixer;
  engine::AnimationCurve rolloffCurve;
  float wheelBase = 2.7f;

  // Run state.
  float _maximumSpeed = 10;
  float maximumSpeedForBoost = 13;
  float maximumSpeedBeforeBoost = 10;
  float desiredSpeed = 0;
  float currentSpeed = 0;
  float distance = 50;
  engine::Ref<engine::Rigidbody> rbInFront;
  TriggerInfo triggerCollider;
  engine::Vector3 initialTriggerSize, initialTriggerCenter, sizeCurrent, centerCurrent;
  bool crashed = false;
  float crashedTime = 0;
  float crashedFactor = 0;
  ChangingLines changingLines = ChangingLines::Straight;
  int currentLine = 0;
  float randomLaneOffset = 0;
  float reactionTime = 1;
  bool canChangeLanesOnBlink = true;
  bool changeLinesForce = false;
  bool forceChangeInProgress = false;
  float forceChangeTimer = 0;
  float lastForceChange = -1000;
  SignalsOn wantToChangeLane = SignalsOn::Off;
  float timeElapsedLastCheckedWantChangeLane = 0;
  float smoothedFrontSteer = 0;
  float steeringAngleY = 0;
  SignalsOn signalsOn = SignalsOn::Off;
  float signalTimer = 0;
  std::vector<bool> isRightSignal;
  bool headlightsOn = false;
  float signalIntensityLeft = -1, signalIntensityRight = -1, headLightsIntensity = -1, brakeIntensity = -1;
  float spawnProtection = 0;
  engine::Vector3 prevPos;
  float speed = 0;
  float wasSpeed = 0;
  float wheelRotation = 0;
  float relativeScreenSize = 100;
  float distanceToCamera = 0;
  int wasInterpolation = 1;
  engine::Ref<engine::audio::AudioSource> engineSoundSource;
  int raycastLayermask = 0;
  int playerLayermask = 0;
  bool initializedNetworked = false;
  bool isOppositeDirection = false;
  /// Online slot; -1 until the pool gives one.
  int slot = -1;
  // Route mode (online simple traffic): a straight line on the server clock.
  bool simpleRoute = false;
  engine::Vector3 routeStart;
  engine::Vector3 routeDirection{0, 0, 1};
  int32_t routeStartMs = 0;
  float routeSpeed = 0;
  std::vector<engine::Ref<engine::Collider>> ownColliders;
  std::vector<Contact> contacts;
  engine::Ref<LN_TrafficGhostZone> frontZone, releaseZone;

  void StartRoute(const engine::Vector3& start, int32_t startMs, float metresPerSecond);
  engine::Vector3 RoutePosition();
  engine::Vector3 RouteStart() const { return routeStart; }
  int32_t RouteStartMs() const { return routeStartMs; }
  float RouteSpeed() const { return routeSpeed; }
  void EnsureGhostZones();
  LN_TrafficGhostZone* CreateGhostZone(const char* name, bool isFront, const engine::Vector3& center,
                                       const engine::Vector3& size);
  void OnGhostZoneEnter(LN_TrafficGhostZone* zone, engine::Collider* other);
  void OnGhostZoneExit(LN_TrafficGhostZone* zone, engine::Collider* other);
  int IndexOfContact(const engine::Rigidbody* body) const;
  void SetIgnored(const std::vector<engine::Ref<engine::Collider>>& colliders, bool ignore);
  void RemoveContact(int index);
  void ReleaseGhosts();
  void Retire() { ReleaseGhosts(); }
  static bool IsLive(const engine::Collider* collider);

  /// The body's velocity.
  engine::Vector3 Velocity() const;
  engine::Rigidbody* Rigid() const { return rigid_.get(); }
  /// The race controller and the pool, looked up on first use.
  LN_GamePlayHandler* GamePlayHandler();
  LN_TrafficPooling* TrafficPooling();

  /// Resets the car after the pool placed it.
  void OnReAligned();
  /// The same without touching pose, body or spawn protection.
  void ResetNetworked();
  /// Starts the periodic lane-change check once.
  void InitializeNetworked();
  /// The player flashed the headlights at this car.
  void ChangeLinesForce();
  void ForceChangeLaneReacted();
  void ChangeLines();
  bool TryChangeLine();
  bool CheckLine();
  bool CanChangeToLine(int targetLine);
  void SpeedUp();
  void SpeedDown();
  void SetMaxSpeed(float metresPerSecond);
  /// Steering towards a lane's x with a heading in degrees; the result in degrees.
  float CalculateSteerToTarget(float laneX, float desiredHeading);
  float ComputeSteerAngleToPoint(const engine::Vector3& target, float desiredHeading);
  /// Moves the body one step with the two-axle model.
  void ApplyAxleSteeringMovement(float steerDeg, float targetSpeed, float dt, float speedAdjustRate);

  static bool Contains(int layerMask, int layer) { return (layerMask & (1 << layer)) != 0; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDisable() override;

 private:
  void BuildFrontBox();
  void BuildEngineSound();
  void ResetLaneState();
  float NewLaneOffset();
  bool IsTwoWay();
  int LineCount();
  float LineX(int line);
  int PlayerLayer() const;
  /// +1 when the car drives towards +z, -1 towards -z.
  float AheadSign() const;
  void CalculateBodies();
  /// The physics step of a car in route mode.
  void FollowRoute();
  /// Moves desiredSpeed one step; returns the speed adjust rate for the body.
  float UpdateDesiredSpeed(float dt);
  float SteerForLane(bool twoWay, float heading, int lineCount);
  float EndChange();
  void UpdateFrontBox();
  bool IsTrafficJam() const;
  bool IsSlowCarAhead() const;
  bool HaveTime(const engine::RaycastHit& hit, float sign, float ownRear) const;
  bool RefuseChange();
  void UpdateLights(float dt);
  engine::render::Camera* MainCamera();

  engine::Ref<engine::Rigidbody> rigid_;
  engine::Ref<LN_GamePlayHandler> gamePlayHandler_;
  engine::Ref<LN_TrafficPooling> trafficPooling_;
  float laneCheckPeriod_ = 0;
  float nextLaneCheck_ = 0;
  /// When the 5 s speed boost ends; -1 while not boosted.
  float boostEndsAt_ = -1;
};
