#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class QueryTest : public test::EngineTest {
 protected:
  template <class T>
  T* Make(const char* name, Vector3 pos, const char* layer = "Default") {
    auto* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer(layer));
    go->transform()->SetPosition(pos);
    return go->AddComponent<T>();
  }
  // Along +z from the origin: a trigger at 5, a box at 10, a traffic sphere at 20, a capsule at 30.
  void SetUp() override {
    EngineTest::SetUp();
    trigger = Make<BoxCollider>("Trigger", {0, 0, 5});
    trigger->SetIsTrigger(true);
    box = Make<BoxCollider>("Box", {0, 0, 10});
    sphere = Make<SphereCollider>("Sphere", {0, 0, 20}, "TrafficCar");
    capsule = Make<CapsuleCollider>("Capsule", {0, 0, 30}, "Kinemo_Vehicle");
    Physics::SyncTransforms();
  }
  static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->name() : "none"; }

  BoxCollider* trigger = nullptr;
  BoxCollider* box = nullptr;
  SphereCollider* sphere = nullptr;
  CapsuleCollider* capsule = nullptr;
};

TEST_F(QueryTest, RaycastPicksNearestColliderThatPassesMaskTriggersAndEnabledFlags) {
  struct Case {
    int mask;
    QueryTriggerInteraction q;
    bool disableBox;
    bool deactivateSphere;
    const char* expected;
    float distance;
  };
  const int all = Physics::AllLayers;
  const Case cases[] = {
      {all, QueryTriggerInteraction::Collide, false, false, "Trigger", 4.5f},
      {all, QueryTriggerInteraction::Ignore, false, false, "Box", 9.5f},
      {all, QueryTriggerInteraction::UseGlobal, false, false, "Trigger", 4.5f},
      {LayerMask::GetMask({"TrafficCar"}), QueryTriggerInteraction::Collide, false, false, "Sphere", 19.5f},
      {LayerMask::GetMask({"TrafficCar", "Kinemo_Vehicle"}), QueryTriggerInteraction::Collide, false, true,
       "Capsule", 29.5f},
      {all, QueryTriggerInteraction::Ignore, true, false, "Sphere", 19.5f},
      {LayerMask::GetMask({"Water"}), QueryTriggerInteraction::Collide, false, false, "none", 0},
  };
  for (const Case& c : cases) {
    box->SetEnabled(!c.disableBox);
    sphere->gameObject()->SetActive(!c.deactivateSphere);
    RaycastHit hit;
    bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.q);
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(NameOf(hit), c.expected);
    EXPECT_EQ(any, std::string(c.expected) != "none");
    if (any) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
      EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
  }
}

TEST_F(QueryTest, RaycastRespectsLengthAndIgnoresCollidersItStartsInside) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(NameOf(hit), "Sphere");
  // Default masks skip the "Ignore Raycast" layer.
  sphere->gameObject()->SetLayer(2);
  EXPECT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Capsule");
}

TEST_F(QueryTest, RaycastNonAllocListsHitsNearestFirstAndStopsAtBufferSize) {
  RaycastHit hits[8];
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, -1}, {0, 0, 1}, hits, 100, Physics::AllLayers,
                                     QueryTriggerInteraction::Collide),
            4);
  EXPECT_EQ(NameOf(hits[0]), "Trigger");
  EXPECT_EQ(NameOf(hits[3]), "Capsule");
  RaycastHit two[2];
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, -1}, {0, 0, 1}, two, 100, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore),
            2);
  EXPECT_EQ(NameOf(two[0]), "Box");
  EXPECT_EQ(NameOf(two[1]), "Sphere");
}

TEST_F(QueryTest, SphereAndBoxCastsHitWhatTheirWidthReaches) {
  // 0.7 m to the side: a ray misses the 0.5 m box, a sphere of 0.3 m grazes its edge.
  RaycastHit hit;
  int mask = LayerMask::GetMask({"Default"});
  EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, {0, 0, 1}, hit, 15, mask, QueryTriggerInteraction::Ignore));
  ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 15, mask, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(NameOf(hit), "Box");
  EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(0.09f - 0.04f), 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100, LayerMask::GetMask({"TrafficCar"})));
  EXPECT_NEAR(hit.distance, 19.25f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);

  ASSERT_TRUE(Physics::BoxCast({0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, Quaternion::identity(), 50, mask,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(NameOf(hit), "Box");
  EXPECT_NEAR(hit.distance, 9.0f, 2e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  EXPECT_FALSE(Physics::BoxCast({1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, Quaternion::identity(), 50, mask,
                                QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, OverlapsHonourMasksTriggersDisabledCollidersAndTheBuffer) {
  Collider* found[8];
  Vector3 half(1, 1, 12);
  int n = Physics::OverlapBoxNonAlloc({0, 0, 16}, half, found, Quaternion::identity(), Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(found[0], box);  // creation order
  EXPECT_EQ(found[1], sphere);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 16}, half, found, Quaternion::identity(), Physics::AllLayers,
                                        QueryTriggerInteraction::Collide),
            3);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 16}, half, std::span<Collider*>(found, 1), Quaternion::identity(),
                                        Physics::AllLayers, QueryTriggerInteraction::Collide),
            1);
  box->SetEnabled(false);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 16}, half, found, Quaternion::identity(),
                                        LayerMask::GetMask({"Default", "TrafficCar"}), QueryTriggerInteraction::Ignore),
            1);
  // A box turned 90 degrees about y reaches sideways instead.
  EXPECT_TRUE(Physics::CheckBox({0, 0, 17}, {0.2f, 0.2f, 3}, Quaternion::identity(), Physics::AllLayers));
  EXPECT_FALSE(Physics::CheckBox({0, 0, 17}, {0.2f, 0.2f, 3}, Quaternion::Euler(0, 90, 0), Physics::AllLayers));
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.9f, 30}, 0.5f, found), 1);
  EXPECT_EQ(found[0], capsule);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1.6f, 30}, 0.5f, found), 0);
}

TEST_F(QueryTest, BodyWritesAreSeenAtOnceAndTransformMovesAfterSync) {
  auto* body = sphere->gameObject()->AddComponent<Rigidbody>();
  body->SetPosition({50, 0, 0});
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 20}, 0.1f, Physics::AllLayers));
  EXPECT_TRUE(Physics::CheckSphere({50, 0, 0}, 0.1f, Physics::AllLayers));
  box->transform()->SetPosition({-50, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::CheckSphere({-50, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  // Bounds follow the transform directly.
  EXPECT_NEAR(box->bounds().center.x, -50, 1e-5f);
}

TEST_F(QueryTest, MeshStandInIsItsBoxes) {
  auto* mesh = Make<MeshCollider>("Mesh", {100, 0, 0});
  mesh->AddBox(Bounds({0, 0, 0}, {1, 1, 1}));
  mesh->AddBox(Bounds({0, 0, 5}, {1, 1, 1}));
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::CheckSphere({100, 0, 5}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({100, 0, 2.5f}, 0.1f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({100, 0, 2.5f}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  int k = LayerMask::NameToLayer("Kinemo_Vehicle"), t = LayerMask::NameToLayer("TrafficCar");
  EXPECT_EQ(LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar", "nope"}), (1 << k) | (1 << t));
  EXPECT_EQ(LayerMask::LayerToName(t), "TrafficCar");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
