#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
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

}  // namespace test
