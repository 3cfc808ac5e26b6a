/*
 * Turns the wheels' sideways slip into a small roll of the body anchor. FixedUpdate averages the
 * slip and stores the limited angle; Update makes a rotation of it and eases the anchor towards
 * that. Reload puts angle, rotation and anchor back to level.
 */
#include "vehicle/Kinemo_BodyTilt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"
#include "vehicle/Kinemo_BodyTilt_Anchor.h"

// With multiplier 1 and a maximum of 2, a slip of 0.4 gives -0.8 degrees and a slip of 3 is held
// at -2. A NaN passes through clamp, so it is replaced by 0 before it can reach the rotation.
float Kinemo_BodyTilt::Roll(float meanSlip, float multiplier, float maxAngle) {
  float roll = std::clamp(-2 * meanSlip * multiplier, -maxAngle, maxAngle);
  return std::isnan(roll) ? 0.0f : roll;
}

Kinemo_BodyTilt_Anchor* Kinemo_BodyTilt::Anchor() {
  if (!_anchor) _anchor = GetComponentInChildren<Kinemo_BodyTilt_Anchor>(true);
  if (!_anchor) {
    engine::GameObject* child = engine::GameObject::Create("Kinemo_BodyTilt_Anchor");
    child->transform()->SetParent(transform(), false);
    child->transform()->SetLocalPosition(engine::Vector3::zero());
    child->transform()->SetLocalRotation(engine::Quaternion::identity());
    _anchor = child->AddComponent<Kinemo_BodyTilt_Anchor>();
  }
  auto* car = CarController();
  if (auto* aero = car ? car->AeroDynamics() : nullptr) _anchor->transform()->SetPosition(aero->CenterOfMassPoint());
  return _anchor.get();
}

void Kinemo_BodyTilt::FixedUpdate() {
  auto* car = CarController();
  float mean = 0;
  if (car && !car->Wheels().empty()) {
    for (auto* wheel : car->Wheels()) mean += wheel->wheelSlipAmountSideways;
    mean /= static_cast<float>(car->Wheels().size());
  }
  acceleration = mean;
  currentAngle = {Roll(mean, tiltMultiplier, maxTiltAngle), 0};
}

void Kinemo_BodyTilt::Update() {
  rotation = engine::Quaternion::Euler(currentAngle.y, 0, currentAngle.x);
  engine::Transform* anchor = Anchor()->transform();
  // Covers deltaTime * 5 of the remaining turn, a tenth for a 0.02 s frame, so a new angle from a
  // physics step does not show as a jump.
  anchor->SetLocalRotation(engine::Quaternion::Slerp(anchor->localRotation(), rotation, engine::Time::deltaTime() * 5));
}

void Kinemo_BodyTilt::Reload() {
  currentAngle = {0, 0};
  rotation = engine::Quaternion::identity();
  // Disabling while the car is torn down must not make a new anchor.
  if (!_anchor) _anchor = GetComponentInChildren<Kinemo_BodyTilt_Anchor>(true);
  if (_anchor) _anchor->transform()->SetLocalRotation(rotation);
}
