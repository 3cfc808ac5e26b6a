#pragma once

#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkObservable.h"

namespace engine::vehicle {
class VehicleController;
}

/// The template per-car stream: 24 values every tick; copies follow the last ones with an
/// exponential approach, a capped velocity prediction and outright placement from 15 m.
class LN_NetplaySync : public engine::net::NetworkCallbacksBehaviour, public engine::net::NetworkObservable {
 public:
  static constexpr float PlaceDistance = 15;
  /// Seconds of prediction after the last arrival, at most.
  static constexpr float MaxPrediction = 1;

  bool isMine = false;
  engine::Vector3 correctPlayerPos;
  engine::Quaternion correctPlayerRot;
  engine::Vector3 currentVelocity;
  float updateTime = 0;
  float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, boostInput = 0, clutchInput = 0;
  float engineRPM = 0;
  int gear = 0;
  int direction = 1;
  float differentialOutputLeft = 0, differentialOutputRight = 0;
  bool ngear = false, changingGear = false, engineStarting = false, engineRunning = false;
  bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
  bool indicatorsLeft = false, indicatorsRight = false, indicatorsAll = false;
  bool focused = true;

  /// The car's controller, in the object or its parents (inactive included), found on first use.
  engine::vehicle::VehicleController* CarController();

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnApplicationFocus(bool hasFocus) override { focused = hasFocus; }
  void OnNetworkSerialize(engine::net::NetworkStream& stream, const engine::net::NetworkMessageInfo& info) override;

  /// Where a copy heads: the last position, plus the velocity over the time since it arrived
  /// (capped) while the owner has focus.
  engine::Vector3 PredictedPosition(float now) const;

 private:
  void Write(engine::net::NetworkStream& stream);
  bool Read(engine::net::NetworkStream& stream);
  void Follow(float dt);
  void Apply();

  engine::Ref<engine::vehicle::VehicleController> _carController;
};
