#include "DriveTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleWheel.h"
#include "input/VehicleRegistrySetup.h"

namespace {

constexpr int CarLayer = 8;

void AddWheel(engine::GameObject& root, float x, float z) {
  using namespace engine;
  auto* w = GameObject::Create(z > 0 ? "WheelFront" : "WheelRear");
  w->SetLayer(CarLayer);
  w->transform()->SetParent(root.transform(), false);
  w->transform()->SetLocalPosition({x, 0.475f, z});
  auto* collider = w->AddComponent<WheelCollider>();
  collider->SetRadius(0.375f);
  collider->SetSuspensionDistance(0.2f);
  auto* wheel = w->AddComponent<vehicle::VehicleWheel>();
  wheel->isPower = z < 0;
  wheel->isSteering = z > 0;
  wheel->isHandbrake = z < 0;
  wheel->maxBrakeTorque = z > 0 ? 3000.0f : 2000.0f;
}

// A rear-driven saloon of 1350 kg.
engine::Prefab Saloon() {
  return engine::Prefab{"Saloon", [](engine::GameObject& root) {
                          using namespace engine;
                          using namespace engine::vehicle;
                          root.SetLayer(CarLayer);
                          auto* body = root.AddComponent<Rigidbody>();
                          body->SetMass(1350);
                          body->SetAngularDamping(0.5f);
                          auto* shell = GameObject::Create("Body");
                          shell->SetLayer(CarLayer);
                          shell->transform()->SetParent(root.transform(), false);
                          auto* box = shell->AddComponent<BoxCollider>();
                          box->SetCenter({0, 0.85f, 0});
                          box->SetSize({1.8f, 1.0f, 4.4f});
                          root.AddComponent<VehicleController>();
                          root.AddComponent<VehicleEngine>();
                          root.AddComponent<VehicleClutch>();
                          root.AddComponent<VehicleGearbox>();
                          root.AddComponent<VehicleDifferential>();
                          root.AddComponent<VehicleLights>();
                          root.AddComponent<VehicleInputComponent>();
                          for (float z : {1.3f, -1.3f})
                            for (float x : {-0.8f, 0.8f}) AddWheel(root, x, z);
                          body->SetCenterOfMass({0, 0.45f, 0});
                        }};
}

}  // namespace

engine::vehicle::VehicleController* DriveTestScene::Build() {
  using namespace engine;
  VehicleRegistrySetup::Install();
  auto* road = GameObject::Create("Road");
  road->transform()->SetPosition({0, -0.5f, RoadLength * 0.5f - 100});
  road->AddComponent<BoxCollider>()->SetSize({LaneWidth * 3 + 2, 1, RoadLength});
  vehicle::VehicleRegistry::GetOrCreate();
  return vehicle::VehicleApi::SpawnVexa(Saloon(), {0, 0.05f, 0}, Quaternion::identity(), true, true, true);
}
