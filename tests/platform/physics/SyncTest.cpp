#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// A road of static boxes along z and a convoy of boxes under one parent, as a shift of the world
// sees them: the convoy moves back by a whole chunk, the road stays.
class SyncTest : public test::EngineTest {
 protected:
  BoxCollider* Box(const char* name, Vector3 at, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(at);
    return go->AddComponent<BoxCollider>();
  }
  void SetUp() override {
    EngineTest::SetUp();
    convoy = GameObject::Create("Convoy")->transform();
    for (int i = 0; i < 30; ++i) {
      road.push_back(Box("Road", {-20, 0, 40.0f * static_cast<float>(i)}));
      cars.push_back(Box("Car", {5, 0, 1000 + 20.0f * static_cast<float>(i)}, convoy));
    }
    Physics::SyncTransforms();
  }
  static bool Found(const Vector3& at) { return Physics::CheckSphere(at, 0.1f, Physics::AllLayers); }

  Transform* convoy = nullptr;
  std::vector<BoxCollider*> road, cars;
};

TEST_F(SyncTest, MovedCollidersAreFoundWhereTheyWentAndTheRestStayPut) {
  // Only the parent moves: its children follow through the hierarchy.
  convoy->SetPosition({0, 0, -1000});
  // Before the sync the queries still see the old places.
  EXPECT_TRUE(Found({5, 0, 1000}));
  Physics::SyncTransforms();
  for (int i = 0; i < 30; ++i) {
    float z = 20.0f * static_cast<float>(i);
    EXPECT_TRUE(Found({5, 0, z})) << i;
    EXPECT_FALSE(Found({5, 0, 1000 + z})) << i;
    EXPECT_TRUE(Found({-20, 0, 40.0f * static_cast<float>(i)})) << i;
  }
  // A second round of moves after queries re-sorted the sweep: single boxes, both ways.
  cars[3]->transform()->SetPosition({5, 0, 5000});
  road[7]->transform()->SetPosition({-20, 0, -500});
  Physics::SyncTransforms();
  EXPECT_TRUE(Found({5, 0, 5000}));
  EXPECT_FALSE(Found({5, 0, 60}));
  EXPECT_TRUE(Found({-20, 0, -500}));
  EXPECT_FALSE(Found({-20, 0, 280}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 4990}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, cars[3]);
  // Turning and scaling count as moves too.
  cars[4]->transform()->SetLocalScale({1, 1, 30});
  cars[5]->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  cars[5]->SetSize({1, 1, 10});
  Physics::SyncTransforms();
  EXPECT_TRUE(Found({5, 0, 80 + 14}));
  EXPECT_TRUE(Found({5 + 4.5f, 0, 100}));
}

TEST_F(SyncTest, ABodysMassFollowsItsCollidersButNotAMoveOfTheWhole) {
  auto* car = GameObject::Create("Body");
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(1200);
  body->SetUseGravity(false);
  BoxCollider* front = Box("Front", {0, 0, 2}, car->transform());
  Box("Rear", {0, 0, -2}, car->transform());
  Physics::SyncTransforms();
  EXPECT_NEAR(body->centerOfMass().z, 0, 1e-4f);
  Vector3 inertia = body->inertiaTensor();

  // The whole car moves: its centre of mass and inertia in its own axes stay.
  car->transform()->SetPosition({0, 0, -1000});
  Physics::SyncTransforms();
  EXPECT_NEAR(body->centerOfMass().z, 0, 1e-4f);
  EXPECT_NEAR(body->inertiaTensor().x, inertia.x, 1e-2f);

  // One part moves within the car: the centre of mass follows it.
  front->transform()->SetLocalPosition({0, 0, 4});
  Physics::SyncTransforms();
  EXPECT_NEAR(body->centerOfMass().z, 1, 1e-4f);

  // Nothing moves but the mass: the inertia scales with it.
  Vector3 before = body->inertiaTensor();
  body->SetMass(2400);
  Physics::SyncTransforms();
  EXPECT_NEAR(body->inertiaTensor().x, 2 * before.x, 1e-2f);
}

}  // namespace
