/*
 * Turns a car's movement, near misses and collisions into score, distance and damage, and pays the
 * run out when it ends. OnEnable prepares the car, then Update scores each frame and checks that
 * the car is still on the road, while FixedUpdate does the physics queries for near misses,
 * headlight flashes and the horn. The clock, the bomb and heavy damage all end in GameOver, whose
 * crashed flag stops further scoring. Moves that are not driving go through jump_ and
 * distanceSeen_, so that Score can tell them from real travel. Cars of other players leave these
 * callbacks early.
 */
#include "race/LN_PlayerHandler.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Addressables.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "progression/DailyTaskManager.h"
#include "account/DistanceProgress.h"
#include "race/LN_Bomb.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_LanerunnerProperties.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficSliders.h"

using engine::Rigidbody;
using engine::Vector3;
using engine::vehicle::VehicleController;
using Mode = LN_GamePlayHandler::Mode;

namespace {

// The asset's values, or the class defaults without it.
const LN_LanerunnerProperties& Props() {
  static const LN_LanerunnerProperties defaults;
  auto asset = LN_LanerunnerProperties::Instance();
  // The resource cache keeps the asset alive until it is unloaded.
  return asset ? *asset : defaults;
}

bool NearZero(float v) { return std::fabs(v) < 1e-5f; }

/// Money from a single-precision product, floored; nothing for a negative or broken figure, and
/// at most what an int holds.
int FloorMoney(float v) {
  if (!std::isfinite(v) || v < 0) return 0;
  const float whole = std::floor(v);
  // The limit is 2^31, which a float holds exactly, unlike the largest int. Casting a value at or
  // above it would be undefined; the largest float below it, 2147483520, still converts.
  return whole >= 2147483648.0f ? 2147483647 : static_cast<int>(whole);
}

}  // namespace

engine::StaticEvent<LN_PlayerHandler*, int, LN_PlayerHandler::Side> LN_PlayerHandler::OnNearMiss;

VehicleController* LN_PlayerHandler::CarController() {
  // The reference is cached after the first success; a lookup that finds nothing is tried again on
  // the next call.
  if (!carController_) carController_ = GetComponent<VehicleController>();
  return carController_.get();
}

Rigidbody* LN_PlayerHandler::Rigid() {
  if (!rigid_) rigid_ = GetComponent<Rigidbody>();
  return rigid_.get();
}

bool LN_PlayerHandler::IsFreeroam() const {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return race && race->mode == Mode::Freeroam;
}

int LN_PlayerHandler::MinimumSpeedToScore() const { return Props().minimumSpeedForGainScore; }
int LN_PlayerHandler::MinimumSpeedToHighSpeed() const { return Props().minimumSpeedForHighSpeed; }
int LN_PlayerHandler::TotalDistanceMoneyMP() const { return Props().totalDistanceMoneyMP; }
int LN_PlayerHandler::TotalNearMissMoneyMP() const { return Props().totalNearMissMoneyMP; }
int LN_PlayerHandler::TotalOverspeedMoneyMP() const { return Props().totalOverspeedMoneyMP; }
int LN_PlayerHandler::TotalOppositeDirectionMP() const { return Props().totalOppositeDirectionMP; }

// With the defaults 40, 40 and 100 the factors are 1.2, 0.98 and 1.0, giving 1.176. Half the
// traffic amount (20) halves the result and an amount of 0 makes it 0. Speeds from 120 up cost a
// fifth; the highest possible product is 1.2 * 1.1 * 1.0 = 1.32.
float LN_PlayerHandler::GetGlobalMultiplier() {
  float a = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::AmountRunKey, 40));
  float g = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::AgressionRunKey, 40));
  float s = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::SpeedRunKey, 100));
  float amount = 1.2f * engine::Mathf::Clamp01(a / 40.0f);
  float aggression = 0.9f + 0.2f * engine::Mathf::Clamp01(g / 100.0f);
  float pace = 1.0f - 0.2f * engine::Mathf::Clamp01((s - 100.0f) / 20.0f);
  return amount * aggression * pace;
}


// A missing view or a view id of 0 counts as local, so a car outside the network still runs its
// own scoring.
bool LN_PlayerHandler::IsRemote() const { return netplayView && netplayView->ViewID() != 0 && !netplayView->IsMine(); }

void LN_PlayerHandler::OnEnable() {
  // Kept for the live score of the run. The payout reads the settings again instead of using this
  // copy.
  tempGlobalMultiplier = GetGlobalMultiplier();
  netplayView = GetComponent<engine::net::NetworkView>();
  if (IsRemote()) return;
  // The first scored frame counts from here, not from the origin.
  previousPosition = transform()->position();
  lastRightZPos = previousPosition.z;
  // Enabling the component again reuses the horn source rather than adding a second one.
  if (!hornSource) {
    // The horn plays through the car's own group of the mix, as its other sounds do.
    engine::audio::AudioMixerGroupRef group;
    if (auto* audio = GetComponentInChildren<engine::vehicle::VehicleAudio>(true)) group = audio->audioMixer;
    hornSource = LN_CreateAudioSource::NewAudioSource(group, gameObject(), "Horn", 10, 100, 1,
                                                      LN_LanerunnerProperties::Clip(Props().hornClip), true, false, false);
  }
  CheckGroundGap();
  for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true))
    wheel->SetForceAppPointDistance(0.2f);
}

void LN_PlayerHandler::Start() {
  gamePlayHandler = LN_GamePlayHandler::Instance();
  currentSceneName = engine::SceneManager::GetActiveScene().name();
}

bool LN_PlayerHandler::Scoring() {
  if (crashed) return false;
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return race && race->gameStarted;
}

void LN_PlayerHandler::Update() {
  if (IsRemote()) return;
  if (!Scoring()) {
    // The run counts from where the car stands when the race starts.
    previousPosition = transform()->position();
    lastRightZPos = previousPosition.z;
    jump_ = Vector3::zero();
    // Keeps the comparison value current while idle, so a distance changed before the start is not
    // taken for an origin shift.
    distanceSeen_ = distance;
    return;
  }
  Score(engine::Time::deltaTime());
  // Score may just have ended the run through the clock or the bomb; a crashed car is left where
  // it is.
  if (!crashed) RoadCheck();
}

// Returns the displacement the car really drove since the last frame, and uses up jump_ in doing
// so, so it must run once per scored frame.
Vector3 LN_PlayerHandler::DrivenSinceLastFrame(const Vector3& position, float distanceBefore) {
  Vector3 driven = position - previousPosition - jump_;
  jump_ = Vector3::zero();
  // The floating origin takes its shift (along z) back out of the distance: take it out of the
  // displacement too, in the direction the car jumped.
  float taken = (distanceSeen_ - distanceBefore) * 1000.0f;
  // If the car drives 1 m while the origin moves it back 1000 m, driven.z is -999 and the distance
  // has dropped by 1 km. Taking 1000 off in the direction of the sign gives -999 + 1000 = 1.
  // Differences up to half a metre are ignored.
  if (taken > 0.5f) driven.z -= std::copysign(taken, driven.z);
  return driven;
}

void LN_PlayerHandler::Score(float dt) {
  const LN_LanerunnerProperties& p = Props();
  // Not checked for null here, because Update calls this only after Scoring has found the race.
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  startTime = std::clamp(startTime - dt, 0.0f, 100.0f);
  startTimeDistance = std::clamp(startTimeDistance - dt, 0.0f, 100.0f);
  // Read before the reset below; otherwise setting distance to 0 would look like an origin shift.
  float distanceBefore = distance;
  // Until this clock runs out, distance holds no more than the current frame's step. The score is
  // not held back and grows from the first frame.
  if (!NearZero(startTimeDistance)) distance = 0;
  Vector3 position = transform()->position();
  // Moves on only at 1 m/s or more along +z, so standing still or reversing keeps the last good
  // point that RoadCheck measures from.
  if (dt > 0 && (position.z - previousPosition.z) / dt >= 1) lastRightZPos = position.z;
  if (VehicleController* car = CarController()) speed = car->speed;
  // The distance takes the raw displacement, jumps included, since the floating origin subtracts
  // its shift from this same figure. The score uses the cleaned value below.
  float d = (position - previousPosition).magnitude() / 1000.0f;
  distance += d;
  float driven = DrivenSinceLastFrame(position, distanceBefore).magnitude() / 1000.0f;
  previousPosition = position;
  score += driven * static_cast<float>(p.totalDistanceMoneyMP) * tempGlobalMultiplier;

  if (speed < static_cast<float>(p.minimumSpeedForHighSpeed)) {
    // Only the current streak ends here; highSpeedTotal keeps growing over the run and is the
    // figure paid out.
    highSpeedCurrent = 0;
  } else {
    highSpeedCurrent += dt;
    highSpeedTotal += dt;
    score += dt * static_cast<float>(p.totalOverspeedMoneyMP) * tempGlobalMultiplier;
  }

  if (TasksGate()) {
    // A passed gate has already proved that the task manager exists.
    DailyTaskManager* tasks = DailyTaskManager::Instance();
    tasks->ReportTimeAboveSpeed(dt, speed, currentSceneName);
    tasks->ReportSurviveSeconds(dt, currentSceneName);
  }

  bool opposite = race->mode == Mode::TwoWay && position.x <= 0 &&
                  speed >= static_cast<float>(p.minimumSpeedForHighSpeed) * 0.5f;
  if (!opposite) opposideDirectionCurrent = 0;

  if (race->mode == Mode::TimeAttack) {
    timeLeft -= dt;
    if (timeLeft < 0) {
      // The clock is set to 0 before the run ends, so it does not remain negative.
      timeLeft = 0;
      GameOver().Forget();
    }
  }
  comboTime += dt;
  if (race->mode == Mode::Bomb) RunBomb(dt);
  // CountNearMiss sets comboTime back to 0, so a combo lasts while each near miss follows the
  // previous one within 2 seconds.
  if (comboTime >= 2) combo = 0;
  distanceSeen_ = distance;
}

// The bomb arms the first time the car exceeds 80 km/h; before that, slow driving costs nothing.
// Afterwards health falls by 10 a second at 80 or below and rises by 5 a second above it. Four
// slow seconds take it from 100 to 60, and winning that back takes eight fast ones.
void LN_PlayerHandler::RunBomb(float dt) {
  if (crashed) return;
  if (speed > 80) {
    if (!bombTriggered)
      bombTriggered = true;
    else
      bombHealth += 5 * dt;
  } else if (bombTriggered) {
    bombHealth -= 10 * dt;
  }
  bombHealth = std::clamp(bombHealth, 0.0f, 100.0f);
  // Also where health lost in a collision takes effect, as OnCollisionEnter lowers it without
  // ending the run.
  if (bombHealth <= 0) Explode();
}

void LN_PlayerHandler::Explode() {
  const LN_LanerunnerProperties& p = Props();
  // The effect is optional: with no address or a failed load, the car is still thrown up and the
  // run still ends.
  if (!p.explosionEffect.empty())
    if (engine::PrefabRef effect = engine::Addressables::Load(p.explosionEffect))
      engine::Instantiate(*effect, transform()->position(), transform()->rotation());
  if (Rigidbody* body = Rigid()) {
    body->AddForce(Vector3::up() * 10000.0f, engine::ForceMode::Impulse);
    body->AddTorque(Vector3::up() * 10000.0f, engine::ForceMode::Impulse);
    body->AddTorque(Vector3::forward() * 10000.0f, engine::ForceMode::Impulse);
  }
  if (LN_Bomb* bomb = GetComponentInChildren<LN_Bomb>(true)) Destroy(bomb->gameObject());
  GameOver().Forget();
}

// Puts a car that went backwards or left the road 20 m ahead of its last good z, rolling forward
// at 6 m/s. Freeroam, kinematic bodies and races not yet started are left alone.
void LN_PlayerHandler::RoadCheck() {
  Rigidbody* body = Rigid();
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!body || body->isKinematic() || !race || !race->gameStarted || race->mode == Mode::Freeroam) return;
  Vector3 position = transform()->position();
  Vector3 spawn = race->spawnLocation ? race->spawnLocation->position() : race->transform()->position();
  float back = lastRightZPos - position.z;
  // With a last good z of 500 and the car at 475, the gap is 25 and the car goes to 520 at its
  // present height. A gap of 600 or more is not read as reversing.
  if (back > 20 && back < 600) {
    MoveCar({spawn.x, position.y, lastRightZPos + 20}, false, {0, 0, 6});
  } else if (position.y < spawn.y - 3 || position.y > spawn.y + 30 ||
             std::fabs(position.x) > std::fabs(spawn.x) + 90) {
    MoveCar({spawn.x, spawn.y, lastRightZPos + 20}, true, {0, 0, 6});
  }
}

void LN_PlayerHandler::MoveCar(const Vector3& position, bool reseat, const Vector3& velocity) {
  Vector3 before = transform()->position();
  // The camera travels with the car, so it does not swing across the jump.
  engine::Transform* camera = nullptr;
  // Remembered so that the camera can go back under its own parent after the move.
  engine::Transform* cameraParent = nullptr;
  if (auto* registry = engine::vehicle::VehicleRegistry::Instance())
    if (registry->activePlayerCamera) {
      camera = registry->activePlayerCamera->transform();
      cameraParent = camera->parent();
      camera->SetParent(transform(), true);
    }
  // Transform and body are both set, so physics does not continue from the old pose.
  transform()->SetPositionAndRotation(position, engine::Quaternion::identity());
  Rigidbody* body = Rigid();
  if (body) {
    body->SetPosition(position);
    body->SetRotation(engine::Quaternion::identity());
  }
  if (reseat) CheckGroundGap();
  if (body) {
    // Spin and old speed would otherwise carry over to the new place; the caller decides the speed
    // the car leaves with.
    body->SetAngularVelocity(Vector3::zero());
    body->SetVelocity(velocity);
  }
  if (camera) camera->SetParent(cameraParent, true);
  jump_ += transform()->position() - before;
  gameObject()->SendMessage("Teleport", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void LN_PlayerHandler::Respawn() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // Without a spawn location the car is reset where it stands, upright and at rest.
  Vector3 position = race && race->spawnLocation ? race->spawnLocation->position() : transform()->position();
  if (!IsFreeroam())
    if (auto z = FindZPosBehindPlayers()) position.z = *z;
  MoveCar(position, true, Vector3::zero());
}

std::optional<float> LN_PlayerHandler::FindZPosBehindPlayers() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // Only a room of two or more players has cars to line up behind.
  if (IsFreeroam() || !engine::net::NetworkClient::InRoom() || LN_GamePlayHandler::RoomPlayerCount() < 2 ||
      LN_GamePlayHandler::RegisteredCarCount() == 0)
    return std::nullopt;
  float spawnZ = race ? race->SpawnPoint()->position().z : 0;
  return LN_GamePlayHandler::ZBehindRoomCars(spawnZ);
}

// Seats the car by its first wheel collider alone, changing only the height. With no wheel, or no
// ground within 10 m below it, the car stays where it is.
void LN_PlayerHandler::CheckGroundGap() {
  engine::WheelCollider* wheel = GetComponentInChildren<engine::WheelCollider>();
  if (!wheel) return;
  // Leaves both vehicle layers out of the ray, so the car is not seated on itself or on traffic.
  int mask = ~engine::LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar"});
  Vector3 wheelPos = wheel->transform()->position();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(wheelPos, Vector3::down(), hit, 10, mask)) return;
  // Distance from the wheel's origin to the bottom of the tyre at rest. A radius of 0.35, a travel
  // of 0.2 and a target of 0.5 give 0.35 + 0.2 * 0.5 = 0.45.
  float rest = wheel->radius() + wheel->suspensionDistance() * (1 - wheel->suspensionSpring().targetPosition);
  Vector3 car = transform()->position();
  // With the car at y 1.0, the wheel at 1.2 and a rest length of 0.45, the tyre bottom is at 0.75.
  // Ground at 0.5 then puts the car at 1.0 - 0.75 + 0.5 = 0.75.
  Vector3 seated{car.x, car.y - (wheelPos.y - rest) + hit.point.y, car.z};
  Vector3 moved = seated - car;
  transform()->SetPosition(seated);
  if (Rigidbody* body = Rigid()) body->SetPosition(seated);
  jump_ += moved;
}

void LN_PlayerHandler::CommitDistanceToTotal() {
  // The flag lets the distance into the total once per component, however often this is called.
  if (distanceCommitted) return;
  distanceCommitted = true;
  DistanceProgress::AddKm(distance);
}

void LN_PlayerHandler::FixedUpdate() {
  if (IsRemote() || !Scoring() || IsFreeroam()) return;
  Rigidbody* body = Rigid();
  if (!body) return;
  float dt = engine::Time::fixedDeltaTime();
  Vector3 origin = CenterOfMassPoint() + Vector3{0, 0.3f, 0};
  // In the car's own axes, z is the forward speed whichever way the car points in the world.
  Vector3 local = transform()->InverseTransformDirection(body->velocity());
  NearMissSide(true, origin, local);
  NearMissSide(false, origin, local);
  HeadlightFlash();
  Horn(dt);
}

namespace {

LN_TrafficCar* TrafficOf(Rigidbody* body) { return body ? body->GetComponent<LN_TrafficCar>() : nullptr; }

bool IsOppositeDirection(Rigidbody* body) {
  LN_TrafficCar* traffic = TrafficOf(body);
  return traffic && traffic->isOppositeDirection;
}

}  // namespace

bool LN_PlayerHandler::HaveRightSpeed(const Vector3& localVelocity, Rigidbody* body) const {
  if (!body) return false;
  LN_TrafficCar* traffic = TrafficOf(body);
  // A traffic car's own reported velocity is preferred; the rigidbody's is used for other bodies.
  // At 30 m/s, passing a car doing 28 counts and one doing 29 does not.
  Vector3 other = traffic ? traffic->Velocity() : body->velocity();
  // Passing means going more than 1.5 m/s faster along our own axis.
  return localVelocity.z - transform()->InverseTransformDirection(other).z > 1.5f;
}

// Works in two steps over several physics frames. While the side ray touches a slower car going
// the same way, that car is only remembered in current. Once the ray no longer finds a valid car,
// the remembered one is counted if the player is still fast enough and still pulling ahead.
void LN_PlayerHandler::NearMissSide(bool left, const Vector3& origin, const Vector3& localVelocity) {
  engine::Ref<Rigidbody>& current = left ? currentTrafficCarLeft : currentTrafficCarRight;
  engine::Ref<Rigidbody>& was = left ? currentTrafficCarLeftWas : currentTrafficCarRightWas;
  // 13.8889 m/s is 50 km/h; below that no new car is picked up.
  if (localVelocity.z > 13.8889f) {
    Vector3 direction = left ? -transform()->right() : transform()->right();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, direction, hit, 2, Props().trafficCarsLayer,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.collider && !hit.collider->isTrigger()) {
      Rigidbody* body = hit.rigidbody();
      // The car last counted on this side is refused, so one long pass is not scored twice in a
      // row. Each side keeps its own memory.
      if (HaveRightSpeed(localVelocity, body) && !IsOppositeDirection(body) && was.get() != body) {
        current = body;
        return;
      }
    }
  }
  if (current && speed > static_cast<float>(Props().minimumSpeedForGainScore) &&
      HaveRightSpeed(localVelocity, current.get())) {
    CountNearMiss(left ? Side::Left : Side::Right);
    was = current;
  }
  // Cleared whether or not it counted, so a pass that failed the speed test is not tried again
  // later.
  current.reset();
}

void LN_PlayerHandler::HeadlightFlash() {
  VehicleController* car = CarController();
  Rigidbody* body = Rigid();
  if (!car || !body || !car->lightsFlash) return;
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(CenterOfMassPoint() + Vector3{0, 0.2f, 0}, 0.5f, transform()->forward(), hit, 40,
                                  Props().trafficCarsLayer, engine::QueryTriggerInteraction::Ignore))
    if (LN_TrafficCar* traffic = TrafficOf(hit.rigidbody())) traffic->ChangeLinesForce();
}

// Uses the aerodynamics point first, then the rigidbody's centre of mass, then the transform, so
// callers get a point in every case.
Vector3 LN_PlayerHandler::CenterOfMassPoint() {
  VehicleController* car = CarController();
  if (auto* aero = car ? car->AeroDynamics() : nullptr) return aero->CenterOfMassPoint();
  Rigidbody* body = Rigid();
  return body ? body->worldCenterOfMass() : transform()->position();
}

void LN_PlayerHandler::Horn(float dt) {
  VehicleController* car = CarController();
  if (!hornSource || !car) return;
  float target = car->horn ? 1.0f : 0.0f;
  // With a 0.02 s step the factor is 0.5, so a held horn goes from 0 to 0.5, then 0.75. Releasing
  // it stops the sound at once, while the volume goes on falling for the next press.
  hornSource->volume = engine::Mathf::Lerp(hornSource->volume, target, engine::Mathf::Clamp01(25 * dt));
  if (car->horn && !hornSource->isPlaying()) hornSource->Play();
  if (!car->horn) hornSource->Stop();
}

LN_TrafficPooling* LN_PlayerHandler::TasksGate() const {
  // Daily tasks advance only in real traffic at speed.
  LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
  if (!pool || !DailyTaskManager::Instance() || crashed) return nullptr;
  return DailyTaskManager::AllowedProgress(speed, pool->carCount) ? pool : nullptr;
}

void LN_PlayerHandler::CountNearMiss(Side side) {
  ++nearMisses;
  if (TasksGate()) DailyTaskManager::Instance()->ReportOvertake(currentSceneName);
  comboTime = 0;
  ++combo;
  if (maxCombo <= combo) maxCombo = combo;
  // The score keeps the fraction but listeners get a truncated figure: a rate of 100 at 1.176 adds
  // 117.6 and reports 117.
  float amount = static_cast<float>(Props().totalNearMissMoneyMP) * tempGlobalMultiplier;
  score += amount;
  OnNearMiss.Raise(this, static_cast<int>(amount), side);
}

void LN_PlayerHandler::OnCollisionEnter(const engine::Collision& collision) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (IsRemote() || !race || !canCrash || crashed || !NearZero(startTime)) return;
  float strength = collision.impulse.magnitude() / 1000.0f;
  const LN_LanerunnerProperties& p = Props();
  if (strength < static_cast<float>(p.minimumCollisionForGameOver)) return;
  engine::GameObject* other = collision.gameObject();
  int layer = other ? other->layer() : -1;
  // The range test comes first because a missing object gives -1, which is no valid shift. The
  // mask must equal this one layer exactly.
  if (layer < 0 || layer > 31 || (1 << layer) != p.trafficCarsLayer) return;
  combo = 0;
  // An impulse of 10000 is a strength of 10 and adds 30 damage at multiplier 1, so the fourth such
  // hit reaches 100. Bomb mode also adds this damage but loses bomb health instead of ending the
  // run here.
  damage += 3 * strength * damageMultiplier;
  if (race->mode == Mode::Bomb)
    bombHealth -= 3 * strength;
  else if (damage >= 100)
    GameOver().Forget();
}

engine::AsyncTask<void> LN_PlayerHandler::GameOver() {
  if (crashed) co_return;
  // Set before the payment is awaited, so a second call in the meantime returns at once and the
  // run is paid once.
  crashed = true;
  engine::Ref<LN_PlayerHandler> self(this);
  if (VehicleController* car = CarController()) {
    car->canControl = false;
    car->SetEngineRunning(false);
    if (auto* lights = car->Lights()) lights->indicatorsAll = true;
  }
  if (Rigidbody* body = Rigid()) body->SetLinearDamping(1);
  Earnings earnings = co_await AddAndGetEarnedCurrency(1);
  // The component may have been destroyed while the payment was pending; its members must not be
  // touched then.
  if (!self) co_return;
  if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->CrashedPlayer(this, earnings);
}

engine::AsyncTask<LN_PlayerHandler::Earnings> LN_PlayerHandler::AddAndGetEarnedCurrency(float factor) {
  const LN_LanerunnerProperties& p = Props();
  // Single precision throughout, as the figures were always paid.
  const float m = GetGlobalMultiplier();
  // The near-miss count and its rate multiply as integers first, saturating rather than wrapping.
  const long long misses = std::clamp(static_cast<long long>(nearMisses) * p.totalNearMissMoneyMP,
                                      static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX));
  Earnings earnings{};
  // Each figure is floored on its own: 3 near misses at a rate of 50 give 150, and at 1.176 that
  // is 176.4, paid as 176.
  earnings[0] = FloorMoney(m * (distance * static_cast<float>(p.totalDistanceMoneyMP)));
  earnings[1] = FloorMoney(m * static_cast<float>(static_cast<int>(misses)));
  earnings[2] = FloorMoney(m * (highSpeedTotal * static_cast<float>(p.totalOverspeedMoneyMP)));
  earnings[3] = 0;
  // The factor goes to the account together with the plain figures and is not applied to the
  // values returned.
  bool paid = co_await PlayerManager::Instance()->FinishHighway(earnings[0], earnings[1], earnings[2], factor);
  // Nothing was paid: report nothing earned rather than the figures.
  if (!paid) co_return Earnings{};
  co_return earnings;
}

engine::AsyncTask<void> LN_PlayerHandler::AddEarnedCurrency(float factor) { co_await AddAndGetEarnedCurrency(factor); }
