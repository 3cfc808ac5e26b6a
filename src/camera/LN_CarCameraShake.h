#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class LN_CarCamera;

/// Shakes the template car camera with the car's speed, except in its hood view.
class LN_CarCameraShake : public engine::MonoBehaviour {
 public:
  engine::Ref<LN_CarCamera> carCamera;
  engine::Ref<engine::Rigidbody> carRigid;
  float maxShakeAmount = 0.1f, minShakeAmount = 0;
  /// m/s at which the shake is full.
  float speedThreshold = 100;
  engine::Vector3 initialPosition;

  void Start() override;
  void Update() override;
};
