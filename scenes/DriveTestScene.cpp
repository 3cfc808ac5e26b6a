/*
 * Lays the road, readies the vehicle registry and spawns the sample car at the origin, returning
 * its controller.
 */
#include "DriveTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/SampleCar.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/VehicleRegistrySetup.h"
#include "vehicle/ZeroTo100Calculator.h"

engine::vehicle::VehicleController* DriveTestScene::Build() {
  using namespace engine;
  VehicleRegistrySetup::Install();
  auto* road = GameObject::Create("Road");
  // The box is 1 thick, so centring it at y = -0.5 puts its top at y = 0, the car's spawn height.
  // Along z it runs from -100 to 19900, leaving road behind the car.
  road->transform()->SetPosition({0, -0.5f, RoadLength * 0.5f - 100});
  road->AddComponent<BoxCollider>()->SetSize({LaneWidth * 3 + 2, 1, RoadLength});
  vehicle::VehicleRegistry::GetOrCreate();
  GameObject::Create("ZeroTo100")->AddComponent<ZeroTo100Calculator>();
  return vehicle::VehicleApi::SpawnVexa(vehicle::SampleCar::Template(), {0, 0, 0}, Quaternion::identity(), true,
                                        true, true);
}
