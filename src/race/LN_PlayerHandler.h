#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/AsyncTask.h"
#include "race/LN_UIDynamicScoreDisplayer.h"

namespace engine {
class Rigidbody;
namespace net {
class NetworkView;
}
namespace vehicle {
class VehicleController;
}
}  // namespace engine

class LN_GamePlayHandler;
class LN_TrafficPooling;

/// The run state on every player car: distance, score, high-speed time, near misses, damage, the
/// time-attack clock and the bomb; ends the run and pays its earnings; puts the car back on the road.
class LN_PlayerHandler : public engine::MonoBehaviour {
 public:
  using Side = LN_UIDynamicScoreDisplayer::Side;
  /// {distance money, near-miss money, high-speed money, opposite-direction money}.
  using Earnings = std::array<int, 4>;

  /// The car's catalogue name (template setting).
  std::string VehicleName;
  bool canCrash = true;
  float damage = 0;
  float damageMultiplier = 1;
  bool crashed = false;
  /// Collisions count once this has run down.
  float startTime = 3;
  /// Distance counts once this has run down.
  float startTimeDistance = 5;
  float score = 0;
  float timeLeft = 100;
  int combo = 0;
  int maxCombo = 0;
  float distanceToNextPlayer = -9999;
  float lastRightZPos = 0;
  /// km/h.
  float speed = 0;
  /// km.
  float distance = 0;
  bool distanceCommitted = false;
  float highSpeedCurrent = 0;
  float highSpeedTotal = 0;
  float opposideDirectionCurrent = 0;
  float opposideDirectionTotal = 0;
  int nearMisses = 0;
  float comboTime = 0;
  engine::Vector3 previousPosition;
  float tempGlobalMultiplier = 1;
  engine::Ref<engine::Rigidbody> currentTrafficCarLeft;
  engine::Ref<engine::Rigidbody> currentTrafficCarRight;
  engine::Ref<engine::Rigidbody> currentTrafficCarLeftWas;
  engine::Ref<engine::Rigidbody> currentTrafficCarRightWas;
  bool bombTriggered = false;
  float bombHealth = 100;
  engine::Ref<engine::audio::AudioSource> hornSource;
  std::string currentSceneName;
  /// The car's network view, if any.
  engine::Ref<engine::net::NetworkView> netplayView;
  engine::Ref<LN_GamePlayHandler> gamePlayHandler;

  /// Once per counted near miss, with the points it added.
  static engine::StaticEvent<LN_PlayerHandler*, int, Side> OnNearMiss;

  engine::vehicle::VehicleController* CarController();
  engine::Rigidbody* Rigid();
  bool IsFreeroam() const;
  /// Another player's car in the room: set up, never run.
  bool IsRemote() const;
  int MinimumSpeedToScore() const;
  int MinimumSpeedToHighSpeed() const;
  int TotalDistanceMoneyMP() const;
  int TotalNearMissMoneyMP() const;
  int TotalOverspeedMoneyMP() const;
  int TotalOppositeDirectionMP() const;

  /// Ends the run once: stops the car, pays the earnings, tells the race controller.
  engine::AsyncTask<void> GameOver();
  /// Pays factor x this run's earnings into the account; the unscaled earnings, or zeros when
  /// the account refused the payment.
  engine::AsyncTask<Earnings> AddAndGetEarnedCurrency(float factor);
  engine::AsyncTask<void> AddEarnedCurrency(float factor);
  /// The reward factor of the run's traffic settings.
  static float GetGlobalMultiplier();
  /// Back to the spawn point (or behind the room's cars online).
  void Respawn();
  std::optional<float> FindZPosBehindPlayers();
  /// Seats the car's wheels on the ground below it.
  void CheckGroundGap();
  void CommitDistanceToTotal();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool Scoring();
  void Score(float dt);
  void RunBomb(float dt);
  void RoadCheck();
  void MoveCar(const engine::Vector3& position, bool reseat, const engine::Vector3& velocity);
  void CountNearMiss(Side side);
  void NearMissSide(bool left, const engine::Vector3& origin, const engine::Vector3& localVelocity);
  bool HaveRightSpeed(const engine::Vector3& localVelocity, engine::Rigidbody* body) const;
  engine::Vector3 CenterOfMassPoint();
  void Horn(float dt);
  /// The pool when the run may advance the daily tasks now, else none.
  LN_TrafficPooling* TasksGate() const;
  void HeadlightFlash();
  void Explode();
  engine::Vector3 DrivenSinceLastFrame(const engine::Vector3& position, float distanceBefore);

  engine::Ref<engine::vehicle::VehicleController> carController_;
  engine::Ref<engine::Rigidbody> rigid_;
  // Jumps the car made without driving since the last frame; kept out of the score.
  engine::Vector3 jump_;
  // `distance` as this component left it last frame: a lower value means the floating origin took
  // a shift back out.
  float distanceSeen_ = 0;
};
