/*
 * Sets up a traffic car, resets it for reuse and turns outside events into state that the physics
 * step acts on. Awake caches the body, builds the front box and stores the template speed in
 * _maximumSpeed, so it has to run before a reset, which draws a new maximumSpeed around that
 * value. Headlight flashes and collisions mostly set flags and timestamps here; FixedUpdate reads
 * them later to change lane or brake. The race controller and pool may be absent, and the code
 * then falls back to defaults.
 */
#include "traffic/LN_TrafficCar.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkView.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_LanerunnerProperties.h"
#include "traffic/LN_LightDummy.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// SPEED_RANGE is the full width in km/h, so this is 10 / 2 / 3.6, about 1.39 m/s. A 10 m/s
// template gets a speed between roughly 8.6 and 11.4.
constexpr float kHalfSpeedRange = LN_TrafficCar::SPEED_RANGE / 2 / 3.6f;
// Contacts are ignored while spawnProtection is below this, and OnReAligned sets that value back
// to zero.
constexpr float kSpawnContactGrace = 0.5f;
// Compared with impulse divided by the fixed step: at 0.02 s a hit needs an impulse of 3600 to
// count.
constexpr float kHardHitForce = 180000;

}  // namespace

// Only the first collidersCount entries are valid afterwards. A lost transform sets the count to
// zero, so CalculateBodies doesn't walk pointers left from an earlier scan.
void LN_TrafficCar::TriggerInfo::Overlap() {
  engine::Transform* t = transform.get();
  if (!t) {
    collidersCount = 0;
    return;
  }
  collidersCount = engine::Physics::OverlapBoxNonAlloc(t->TransformPoint(center), size * 0.5f, colliders,
                                                       t->rotation(), mask, engine::QueryTriggerInteraction::Ignore);
}

// In route mode the speed comes from the route data, whatever the body reports.
Vector3 LN_TrafficCar::Velocity() const {
  if (simpleRoute) return routeDirection * routeSpeed;
  return rigid_ ? rigid_->velocity() : Vector3::zero();
}

// A failed lookup is tried again on the next call, so callers must be ready for null.
LN_GamePlayHandler* LN_TrafficCar::GamePlayHandler() {
  if (!gamePlayHandler_) gamePlayHandler_ = LN_GamePlayHandler::Instance();
  return gamePlayHandler_.get();
}

LN_TrafficPooling* LN_TrafficCar::TrafficPooling() {
  if (!trafficPooling_) trafficPooling_ = LN_TrafficPooling::Instance();
  return trafficPooling_.get();
}

bool LN_TrafficCar::IsTwoWay() {
  LN_GamePlayHandler* race = GamePlayHandler();
  return race && race->mode == LN_GamePlayHandler::Mode::TwoWay;
}

// The pool's setting is the full width of the spread; the 0.6 fallback gives offsets from -0.3 to
// 0.3.
float LN_TrafficCar::NewLaneOffset() {
  LN_TrafficPooling* pool = TrafficPooling();
  float half = (pool ? pool->lineRandomShuffle : 0.6f) / 2;
  return engine::Random::Range(-half, half);
}

void LN_TrafficCar::Awake() {
  rigid_ = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rigid_.get()) {
    body->SetLinearDamping(1);
    body->SetAngularDamping(4);
    body->SetMaxAngularVelocity(4.5f);
    // Leaves the body free to slide in the ground plane and to yaw, which is all the axle model
    // drives.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    body->SetSolverIterations(static_cast<int>(std::nearbyint(engine::Physics::defaultSolverIterations * 0.7f)));
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  }
  distance = 50;
  if (!bodyCollider) {
    engine::Debug::LogWarning(gameObject()->name() +
                              "is missing collider in LN_TrafficCar script. Select your vehicle collider. Assigning "
                              "collider automatically now, but it may select the wrong collider now...");
    bodyCollider = GetComponentInChildren<engine::BoxCollider>(true);
  }
  // Needs bodyCollider, so it follows the fallback above. It must also precede the layer loop
  // below, which recognises the box by its transform and leaves it on its own layer.
  BuildFrontBox();
  ownColliders.clear();
  for (auto* collider : GetComponentsInChildren<engine::Collider>(true)) ownColliders.emplace_back(collider);
  if (engine::BoxCollider* body = bodyCollider.get())
    wheelBase = Mathf::Clamp(0.58f * body->size().z, 2.0f, 3.5f);

  LN_GamePlayHandler* race = GamePlayHandler();
  headlightsOn = race && race->dayOrNight == LN_GamePlayHandler::DayOrNight::Night;
  isRightSignal.clear();
  // A missing light still adds an entry, which keeps the indices in step with signalLights.
  for (auto& light : signalLights) isRightSignal.push_back(light && light->transform()->localPosition().x > 0);
  BuildEngineSound();

  // Kept apart from maximumSpeed because resets and boosts overwrite that one.
  _maximumSpeed = maximumSpeed;
  if (auto properties = LN_LanerunnerProperties::Instance()) {
    // Turns a single-bit mask into a layer index, for example 1024 into 10. Zero is handled apart
    // because it has no logarithm.
    int layer = properties->trafficCarsLayer > 0 ? static_cast<int>(std::log2(properties->trafficCarsLayer)) : 0;
    for (engine::Transform* child : transform()->children())
      if (child != triggerCollider.transform.get()) child->gameObject()->SetLayer(layer);
  }
  raycastLayermask = engine::LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar"});
  playerLayermask = engine::LayerMask::GetMask({"Kinemo_Vehicle"});
  triggerCollider.mask = raycastLayermask;
  signalTimer = engine::Random::Range(0.0f, 100.0f);
  randomLaneOffset = NewLaneOffset();
  canChangeLanesOnBlink = engine::Random::value() < changeLanesOnBlinkChance;
  reactionTime = engine::Random::Range(minMaxReactionTime.x, minMaxReactionTime.y);
}

void LN_TrafficCar::BuildFrontBox() {
  engine::BoxCollider* body = bodyCollider.get();
  if (!body) return;
  engine::GameObject* volume = engine::GameObject::Create("TriggerVolume");
  volume->SetLayer(engine::LayerMask::NameToLayer("TrafficCarVolume"));
  volume->transform()->SetParent(transform(), false);
  volume->transform()->SetPosition(body->bounds().center);
  volume->transform()->SetRotation(body->transform()->rotation());
  volume->transform()->SetLocalScale(body->transform()->localScale());
  Vector3 size = body->size(), c = body->center();
  triggerCollider.transform = volume->transform();
  triggerCollider.size = {size.x * 1.2f, size.y, triggerLength};
  // Puts the rear face of the box half a body length behind the collider centre. With a 4.5 m body
  // centred at zero, the centre is at z 27.75 and the box runs from -2.25 to 57.75.
  triggerCollider.center = {c.x, 0, c.z + triggerLength / 2 - size.z / 2};
  initialTriggerSize = sizeCurrent = triggerCollider.size;
  initialTriggerCenter = centerCurrent = triggerCollider.center;
}

void LN_TrafficCar::Start() {
  // A room car another client drives changes lanes there, not here.
  auto* view = GetComponent<engine::net::NetworkView>();
  if (!view || view->IsMine()) InitializeNetworked();
}

void LN_TrafficCar::InitializeNetworked() {
  if (initializedNetworked) return;
  // Set before the early return, so a car that gets no lane check now won't get one from a later
  // call either.
  initializedNetworked = true;
  LN_TrafficPooling* pool = TrafficPooling();
  if (!pool || pool->aggression <= 1 || pool->SimpleMode()) return;
  float a = Mathf::Clamp01(pool->aggression / 100);
  // Higher aggression shortens the wait: 50 gives 18.75 to 56.25 s, 100 gives 7.5 to 22.5 s. The
  // first check is drawn separately from the period, which spreads the cars out.
  float lo = 30 - 22.5f * a, hi = 90 - 67.5f * a;
  laneCheckPeriod_ = engine::Random::Range(lo, hi);
  nextLaneCheck_ = engine::Time::time() + engine::Random::Range(lo, hi);
}

// Expects the transform to be placed already, since the body copies its rotation and heading.
// desiredSpeed is taken after ResetLaneState because that call draws the new maximumSpeed; the car
// then starts at full pace instead of pulling away from rest.
void LN_TrafficCar::OnReAligned() {
  crashed = false;
  spawnProtection = 0;
  ResetLaneState();
  desiredSpeed = maximumSpeed;
  if (engine::Rigidbody* body = rigid_.get()) {
    body->SetRotation(transform()->rotation());
    body->SetVelocity(transform()->forward() * desiredSpeed);
    body->SetAngularVelocity(Vector3::zero());
  }
  distance = 50;
}

void LN_TrafficCar::ResetNetworked() {
  crashed = false;
  ResetLaneState();
}

void LN_TrafficCar::ResetLaneState() {
  signalsOn = SignalsOn::Off;
  changingLines = ChangingLines::Straight;
  smoothedFrontSteer = 0;
  // Drawn around the stored base, not the current value, so repeated recycling can't make the
  // speed drift. The boost limits below derive from this draw and must follow it.
  maximumSpeed = engine::Random::Range(_maximumSpeed - kHalfSpeedRange, _maximumSpeed + kHalfSpeedRange);
  randomLaneOffset = NewLaneOffset();
  maximumSpeedForBoost = 1.3f * maximumSpeed;
  maximumSpeedBeforeBoost = maximumSpeed;
  boostEndsAt_ = -1;
  canChangeLanesOnBlink = engine::Random::value() < changeLanesOnBlinkChance;
  reactionTime = engine::Random::Range(minMaxReactionTime.x, minMaxReactionTime.y);
}

// Writes the base as well, so the next reset draws around the new speed.
void LN_TrafficCar::SetMaxSpeed(float metresPerSecond) { maximumSpeed = _maximumSpeed = metresPerSecond; }

void LN_TrafficCar::SpeedUp() {
  // A call during a boost is ignored and doesn't extend its 5 s.
  if (boostEndsAt_ >= 0) return;
  maximumSpeed = maximumSpeedForBoost;
  boostEndsAt_ = engine::Time::time() + 5;
}

void LN_TrafficCar::SpeedDown() {
  maximumSpeed = maximumSpeedBeforeBoost;
  boostEndsAt_ = -1;
}

// Only starts the reaction timer; FixedUpdate counts it up to reactionTime and then calls
// ForceChangeLaneReacted. The 2 s pause runs from that reaction, not from the flash.
void LN_TrafficCar::ChangeLinesForce() {
  if (forceChangeInProgress || !canChangeLanesOnBlink) return;
  if (engine::Time::time() - lastForceChange < 2) return;
  forceChangeInProgress = true;
  forceChangeTimer = 0;
}

void LN_TrafficCar::ForceChangeLaneReacted() {
  lastForceChange = engine::Time::time();
  changeLinesForce = true;
  ChangeLines();
}

void LN_TrafficCar::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.rigidbody || crashed || spawnProtection < kSpawnContactGrace) return;
  engine::GameObject* other = collision.gameObject();
  // A car touched by other traffic in mid-change gives up. currentLine moves only when a change
  // completes, so Straight steers it back to the lane it was leaving. This comes before the
  // multiplayer test and so applies there too.
  if (changingLines != ChangingLines::Straight && other && other->GetComponentInParent<LN_TrafficCar>()) {
    changingLines = ChangingLines::Straight;
    signalsOn = SignalsOn::Off;
    wantToChangeLane = SignalsOn::Off;
    return;
  }
  LN_TrafficPooling* pool = TrafficPooling();
  if (pool && pool->IsMultiplayer()) return;
  if (!other || !Contains(playerLayermask, other->layer())) return;
  float dt = engine::Time::fixedDeltaTime();
  if (dt <= 0 || collision.impulse.magnitude() / dt < kHardHitForce) return;
  // Starts the stop that FixedUpdate holds for timeToDriveAfterCrash; further contacts are ignored
  // meanwhile.
  crashed = true;
  crashedTime = engine::Time::time();
  signalsOn = SignalsOn::All;
}
