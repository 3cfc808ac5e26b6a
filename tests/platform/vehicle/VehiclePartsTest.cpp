/*
 * Tests parts that are added to a car: lamp add-ons, aerodynamics and exhaust sound. The first
 * fixture spawns a prefab on a road, and its tests wrap the plain car in a build callback that
 * adds the extra parts before checking lookup, collision hits, repair and centre of mass. The
 * second fixture assembles a bare car by hand, with its controller disabled, and writes revs and
 * throttle into it so the sound reacts to exact values.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleWheel.h"
#include "scenarios/TestCar.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::vehicle;

// A game add-on on the car, as the lamps and the level of detail are.
struct Lamp : VehicleComponent {
  float hits = 0;
  int repairs = 0;
  // Impulses add up over the reported contacts, so a test can compare the sum with a bound or with
  // 0.
  void OnCollision(float impulse) override { hits += impulse; }
  void OnRepair() override { ++repairs; }
};

class VehiclePartsTest : public test::EngineTest {
 protected:
  VehicleController* Spawn(const Prefab& prefab) {
    test::MakeRoad();
    car = VehicleApi::SpawnVexa(prefab, {0, 0, 0}, Quaternion::identity(), false, true, true);
    return car;
  }
  static Lamp* AddLamp(GameObject& root, const char* name, const Vector3& at, bool active = true) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(root.transform(), false);
    go->transform()->SetLocalPosition(at);
    go->SetActive(active);
    return go->AddComponent<Lamp>();
  }
  VehicleController* car = nullptr;
};

TEST_F(VehiclePartsTest, AddOnsAreFoundInInactiveChildrenAndKeepTheirSlot) {
  Prefab plain = test::CarPrefab();
  // The callback holds its own copy of the plain prefab and builds that first. The lamp is found
  // after the spawn without the test registering it.
  Spawn(Prefab{"Car", [plain](GameObject& root) {
                 plain.build(root);
                 AddLamp(root, "Parked", {0, 1, 0}, false);
               }});
  Lamp* lamp = car->GetVehicleComponent<Lamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->gameObject()->name(), "Parked");
  EXPECT_EQ(lamp->CarController(), car);
  // A component registered later takes the slot.
  Lamp* other = AddLamp(*car->gameObject(), "Other", {0, 1, 0});
  other->SetCarController(car);
  EXPECT_EQ(car->GetVehicleComponent<Lamp>(), other);
  // Types that are no vehicle component are looked up among the children.
  EXPECT_EQ(car->GetVehicleComponent<BoxCollider>(), car->GetComponentInChildren<BoxCollider>(true));
  // The plain car carries no such component, and the lookup answers null rather than adding one.
  EXPECT_EQ(car->GetVehicleComponent<VehicleAeroDynamics>(), nullptr);
}

TEST_F(VehiclePartsTest, LampsNearAContactTakeTheHitAndRepairReachesAll) {
  Prefab plain = test::CarPrefab();
  Lamp *front = nullptr, *rear = nullptr;
  // front and rear are taken by reference because the callback has to fill the variables of the
  // test; plain is copied.
  Spawn(Prefab{"Car", [&, plain](GameObject& root) {
                 plain.build(root);
                 front = AddLamp(root, "HeadlightRight", {0.7f, 0.8f, 2.2f});
                 rear = AddLamp(root, "Taillight", {0.7f, 0.8f, -2.2f});
               }});
  harness.StepSeconds(0.5f);
  auto* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 1, 8});
  // One metre deep around z = 8, so its near face is at 7.5; a car at 8 m/s gets there within the
  // second stepped below.
  wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
  car->Rigid()->SetVelocity({0, 0, 8});
  harness.StepSeconds(1);
  // About 1350 kg x 8 m/s of impulse, times the multiplier.
  EXPECT_GT(front->hits, 1350 * 4 * car->lightDamageMultiplier);
  // The rear lamp sits 4.4 m behind the front one, too far from the contact to be given any of it.
  EXPECT_EQ(rear->hits, 0);
  car->Repair();
  EXPECT_EQ(front->repairs, 1);
  EXPECT_EQ(rear->repairs, 1);
}

TEST_F(VehiclePartsTest, AeroDynamicsPutsTheCentreOfMassAtItsPoint) {
  Prefab plain = test::CarPrefab();
  Spawn(Prefab{"Car", [plain](GameObject& root) {
                 plain.build(root);
                 auto* point = GameObject::Create("COM");
                 point->transform()->SetParent(root.transform(), false);
                 point->transform()->SetLocalPosition({0, 0.3f, 0.2f});
                 root.AddComponent<VehicleAeroDynamics>()->COM = point->transform();
               }});
  VehicleAeroDynamics* aero = car->AeroDynamics();
  ASSERT_NE(aero, nullptr);
  // Steps first, so the body has taken over the point before it is read.
  harness.StepSeconds(0.1f);
  Vector3 com = car->Rigid()->centerOfMass();
  EXPECT_NEAR(com.y, 0.3f, 1e-5f);
  EXPECT_NEAR(com.z, 0.2f, 1e-5f);
  Vector3 world = aero->CenterOfMassPoint();
  EXPECT_NEAR((world - car->Rigid()->worldCenterOfMass()).magnitude(), 0, 1e-4f);
  // Without a point the body's own centre of mass is reported.
  aero->COM.reset();
  EXPECT_NEAR((aero->CenterOfMassPoint() - car->Rigid()->worldCenterOfMass()).magnitude(), 0, 1e-5f);
}

}  // namespace

namespace {

class ExhaustCrackleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* root = GameObject::Create("Car");
    car = root->AddComponent<VehicleController>();
    car->SetEnabled(false);  // the readouts below stay as the test sets them
    motor = root->AddComponent<VehicleEngine>();
    auto* exhaust = GameObject::Create("Exhaust");
    exhaust->transform()->SetParent(root->transform(), false);
    crackle = exhaust->AddComponent<ExhaustCrackleSound>();
  }
  // Pulls at `rpm` for a while, then lifts.
  void PullAndLift(float rpm) {
    // Takes two steps: the sound has to see full throttle in one frame and none in the next, at
    // the same revs. Setting both values before a single step would show it just the lift.
    car->engineRPM = rpm;
    car->throttleInput_V = 1;
    harness.Step();
    car->throttleInput_V = 0;
    harness.Step();
  }
  VehicleController* car = nullptr;
  VehicleEngine* motor = nullptr;
  ExhaustCrackleSound* crackle = nullptr;
};

TEST_F(ExhaustCrackleTest, LiftingOffAtHighRevsCracklesForAWhile) {
  struct Case {
    float rpm;
    bool playing, fire;
  };
  // The default engine runs 800 to 7000 rpm: 60 % of the range is 4520, 80 % 5760.
  for (Case c : {Case{4000, false, false}, Case{5000, true, false}, Case{6500, true, true}}) {
    SCOPED_TRACE(c.rpm);
    // 4000 is below both marks, 5000 between them and 6500 above both, which gives silence,
    // crackle, and crackle with fire.
    PullAndLift(c.rpm);
    EXPECT_EQ(crackle->IsPlaying, c.playing);
    EXPECT_EQ(crackle->IsPlayingFire, c.fire);
    // Waits the sound out, so the next case starts silent and its flags are its own.
    harness.StepSeconds(crackle->duration);
    EXPECT_FALSE(crackle->IsPlaying);
    EXPECT_FALSE(crackle->IsPlayingFire);
  }
}

TEST_F(ExhaustCrackleTest, OnlyALiftAfterPullingCrackles) {
  // 6000 is above both marks, so the revs can't be the reason for the silence.
  car->engineRPM = 6000;
  harness.Step();
  EXPECT_FALSE(crackle->IsPlaying) << "coasting without having pulled";
  car->throttleInput_V = 0.3f;
  harness.Step();
  car->throttleInput_V = 0;
  harness.Step();
  EXPECT_FALSE(crackle->IsPlaying) << "part throttle is no pull";

  // The pull and the revs would be enough with a running engine, so the stopped engine alone
  // decides.
  motor->engineRunning = false;
  PullAndLift(6000);
  EXPECT_FALSE(crackle->IsPlaying) << "engine off";
}

}  // namespace
