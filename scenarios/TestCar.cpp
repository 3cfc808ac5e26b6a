#include "scenarios/TestCar.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/SampleCar.h"

namespace test {

engine::GameObject* MakeRoad(float length, float width) {
  auto* road = engine::GameObject::Create("Road");
  road->transform()->SetPosition({0, -0.5f, length * 0.5f - 500});
  road->AddComponent<engine::BoxCollider>()->SetSize({width, 1, length});
  return road;
}

engine::Prefab CarPrefab() { return engine::vehicle::SampleCar::Template(); }

}  // namespace test
