/*
 * Builds a small car by hand and checks how body parts are tied to the tilt anchor and how a brake
 * caliper is hung on a wheel. Binding puts a holder object between a detachable part and its old
 * parent; the holder follows the anchor through a constraint, and the part's joint is connected to
 * the holder instead of the car. Plain component targets get the constraint on themselves.
 * Restoring undoes the holder, and the caliper builds its own pivot once the scene has been
 * stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/ParentConstraint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDetachablePart.h"
#include "engine/vehicle/VehicleWheel.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_BodyTilt_Anchor.h"
#include "vehicle/Kinemo_Caliper.h"
#include "vehicle/Kinemo_ParentConst.h"

using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The car stands away from the world origin so that a holder placed at the car's origin can be
// told from one left at zero. Gravity and the controller are off, which keeps the car from moving
// by itself while positions are compared.
class BodyAnchorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition({10, 0, 5});
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    car = go->AddComponent<engine::vehicle::VehicleController>();
    car->SetEnabled(false);
    anchor = Child(go, "Anchor")->AddComponent<Kinemo_BodyTilt_Anchor>();
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    // Passing false keeps the local pose, so a new child starts at its parent's origin rather than
    // at the world's.
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  engine::vehicle::VehicleController* car = nullptr;
  Kinemo_BodyTilt_Anchor* anchor = nullptr;
};

// The target list and the component list are separate: the door is accepted once by each.
// Duplicates, null and parts that are not listed are answered with false, not with an error.
TEST_F(BodyAnchorTest, TargetListsHoldEachPartOnce) {
  Transform* door = Child(car->gameObject(), "Door")->transform();
  EXPECT_TRUE(anchor->AddTarget(door));
  EXPECT_FALSE(anchor->AddTarget(door));
  EXPECT_FALSE(anchor->AddTarget(nullptr));
  EXPECT_EQ(anchor->targetTransforms.size(), 1u);
  EXPECT_TRUE(anchor->AddComponentTarget(door));
  EXPECT_FALSE(anchor->AddComponentTarget(door));
  EXPECT_TRUE(anchor->RemoveTarget(door));
  EXPECT_FALSE(anchor->RemoveTarget(door));
  // The target list is already empty, so the answer is false, yet afterwards the component list is
  // empty too, although RemoveComponentTarget has not been called for the door.
  EXPECT_FALSE(anchor->ClearTargets());
  EXPECT_TRUE(anchor->targetComponents.empty());
  EXPECT_FALSE(anchor->RemoveComponentTarget(door));
}

TEST_F(BodyAnchorTest, BindingTiesEachPartToTheAnchorOnceAndKeepsItInPlace) {
  GameObject* body = Child(car->gameObject(), "Body");
  GameObject* bumper = Child(body, "Bumper");
  bumper->transform()->SetLocalPosition({0, 0.4f, 2.1f});
  auto* part = bumper->AddComponent<engine::vehicle::VehicleDetachablePart>();
  auto* partBody = bumper->AddComponent<engine::Rigidbody>();
  // Interpolation is switched on here because binding has to move the setting from the part's body
  // to the holder's.
  partBody->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  part->joint = bumper->AddComponent<engine::ConfigurableJoint>();
  GameObject* trim = Child(bumper, "Trim");
  GameObject* mirror = Child(body, "Mirror");
  anchor->AddTarget(bumper->transform());
  anchor->AddComponentTarget(mirror->transform());
  // World position (10, 0.4, 7.1): the car's (10, 0, 5) plus the local offset. It must survive
  // both the binding and the restoring, although the parent changes each time.
  Vector3 before = bumper->transform()->position();

  ASSERT_TRUE(anchor->CheckParentConsts());
  // The bumper's parent is now the holder, which took the bumper's place under the body.
  Transform* holder = bumper->transform()->parent();
  EXPECT_EQ(holder->name(), "ParentConstraint_Bumper");
  EXPECT_EQ(holder->parent(), body->transform());
  EXPECT_EQ(holder->position(), car->transform()->position()) << "at the car's origin";
  EXPECT_EQ(bumper->transform()->position(), before);
  auto* constraint = holder->GetComponent<engine::ParentConstraint>();
  ASSERT_EQ(constraint->sourceCount(), 1);
  EXPECT_EQ(constraint->sources()[0].sourceTransform.get(), anchor->transform());
  EXPECT_TRUE(constraint->constraintActive);
  auto* joint = holder->GetComponent<engine::ConfigurableJoint>();
  EXPECT_EQ(joint->angularYMotion, ConfigurableJointMotion::Locked);
  EXPECT_EQ(joint->connectedBody.get(), car->Rigid());
  // With a connected mass scale of 0 the joint solver treats the car as immovable, so the holder
  // cannot push the car around.
  EXPECT_EQ(joint->connectedMassScale, 0);
  EXPECT_EQ(holder->GetComponent<engine::Rigidbody>()->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  // The chain is part to holder to car: the part's own joint ends at the holder, so it moves with
  // the tilting holder and not straight with the car.
  EXPECT_EQ(part->joint->connectedBody.get(), holder->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(part->joint->xMotion, ConfigurableJointMotion::Locked);
  EXPECT_EQ(partBody->interpolation(), engine::RigidbodyInterpolation::None);
  // The layer index is negative when the project defines no such layer, and the check is then
  // skipped. The trim is a child of the bumper, so it shows that the layer reaches the descendants
  // as well.
  int layer = engine::LayerMask::NameToLayer("Kinemo_DetachablePart");
  if (layer >= 0) {
    EXPECT_EQ(trim->layer(), layer);
    EXPECT_EQ(holder->gameObject()->layer(), layer);
  }
  // A component target gets no holder; the constraint sits on the mirror itself, which therefore
  // stays a direct child of the body.
  EXPECT_TRUE(mirror->GetComponent<Kinemo_ParentConst>()->ParentConstraint()->constraintActive);

  EXPECT_FALSE(anchor->CheckParentConsts()) << "bound parts are left alone";
  // The two children are the holder and the mirror. A second binding would have added another
  // holder.
  EXPECT_EQ(body->transform()->childCount(), 2);

  holder->GetComponent<Kinemo_ParentConst>()->Restore();
  EXPECT_EQ(bumper->transform()->parent(), body->transform());
  EXPECT_EQ(bumper->transform()->position(), before);
  // The count is taken after a step, when the removal of the holder is complete. The two children
  // are then the bumper and the mirror.
  harness.Step();
  EXPECT_EQ(body->transform()->childCount(), 2) << "the constraint object is gone";
}

// The same wheel is built on both sides of the car. The sign of its x position mirrors caster and
// camber, while the steering angle keeps its sign: the right pivot is turned by (5, 20, -2), the
// left one by (-5, 20, 2). The model's 123 degrees about x must not show up in either.
TEST_F(BodyAnchorTest, ACaliperFollowsSteerCasterAndCamberButNotTheSpin) {
  struct Case {
    float x;
    float side;
  } cases[] = {{0.8f, 1}, {-0.8f, -1}};
  for (const Case& c : cases) {
    GameObject* wheelObject = Child(car->gameObject(), "Wheel");
    wheelObject->transform()->SetLocalPosition({c.x, 0.4f, 1.3f});
    auto* collider = wheelObject->AddComponent<engine::WheelCollider>();
    collider->SetSuspensionDistance(0.2f);
    collider->SetSteerAngle(20);
    auto* wheel = wheelObject->AddComponent<engine::vehicle::VehicleWheel>();
    wheel->caster = 5;
    wheel->camber = -2;
    wheel->alignWheels = false;  // the model stays where the test put it
    GameObject* model = Child(car->gameObject(), "Model");
    model->transform()->SetLocalPosition({c.x, 0.3f, 1.3f});
    model->transform()->SetLocalRotation(Quaternion::Euler(123, 0, 0));  // the spin
    wheel->wheelModel = model->transform();
    GameObject* caliperObject = Child(car->gameObject(), "Caliper");
    auto* caliper = caliperObject->AddComponent<Kinemo_Caliper>();
    caliper->wheelCollider = wheel;
    harness.Step();
    Transform* pivot = caliper->Pivot();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->name(), "Pivot_Caliper");
    EXPECT_EQ(caliperObject->transform()->parent(), pivot);
    // The model sits at 0.3 and the wheel at 0.4, which gives -0.1; half the suspension distance
    // of 0.2 adds 0.1, so the two cancel out.
    EXPECT_EQ(pivot->localPosition(), Vector3(0, -0.1f + 0.1f, 0)) << "half the travel above the model, " << c.x;
    EXPECT_EQ(pivot->localRotation(), Quaternion::Euler(c.side * 5, 20, c.side * -2)) << c.x;
  }
  // A caliper with no wheel assigned switches itself off on the first step and logs its object's
  // name, so the faulty part can be found in the scene.
  auto* lost = Child(car->gameObject(), "Lost")->AddComponent<Kinemo_Caliper>();
  harness.Step();
  EXPECT_FALSE(lost->enabled());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "WheelCollider is not selected for this caliper named Lost"));
}

}  // namespace
