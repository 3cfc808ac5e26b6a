#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "support/EngineTest.h"
#include "sync/GlideLinkVexa.h"

namespace test {

/// A car that carries the vehicle state-sync component: controller, lights, input component and a
/// gravity-free body, placed away from the origin so its first tick is not a rest.
struct GlideLinkCar {
  engine::GameObject* object = nullptr;
  engine::vehicle::VehicleController* controller = nullptr;
  engine::vehicle::VehicleLights* lights = nullptr;
  engine::Rigidbody* body = nullptr;
  GlideLinkVexa* sync = nullptr;

  explicit GlideLinkCar(const char* name = "Car") {
    object = engine::GameObject::Create(name);
    object->transform()->SetPosition({10, 0.5f, 20});
    body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    controller = object->AddComponent<engine::vehicle::VehicleController>();
    lights = object->AddComponent<engine::vehicle::VehicleLights>();
    object->AddComponent<engine::vehicle::VehicleInputComponent>();
    sync = object->AddComponent<GlideLinkVexa>();
  }
};

/// An owner's car and a receiver's car, made after the engine's reset (which would take them away).
class GlideLinkCarsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ownerCar_ = std::make_unique<GlideLinkCar>("Owner");
    receiverCar_ = std::make_unique<GlideLinkCar>("Receiver");
    owner = ownerCar_.get();
    receiver = receiverCar_.get();
  }

  GlideLinkCar* owner = nullptr;
  GlideLinkCar* receiver = nullptr;

 private:
  std::unique_ptr<GlideLinkCar> ownerCar_, receiverCar_;
};

}  // namespace test
