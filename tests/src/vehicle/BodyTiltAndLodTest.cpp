/*
 * Checks two components that sit on a parked car: one leans the body according to the wheels'
 * sideways slip, the other switches costly parts off with the distance to the main camera. Slip is
 * averaged over the wheels, turned into a limited roll angle, and eased into an anchor at the
 * centre of mass. The detail level comes from the camera distance and a scaled factor, and it
 * decides which lights, sounds and wheel effects run. The pure calculations are tested on their
 * own before the components are stepped in a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/vehicle/VehicleAddons.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleWheel.h"
#include "engine/vehicle/VehicleWheelBlur.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_BodyTilt.h"
#include "vehicle/Kinemo_BodyTilt_Anchor.h"
#include "vehicle/Kinemo_Lod.h"

using engine::GameObject;
using engine::vehicle::VehicleWheel;

namespace {

class BodyTiltAndLodTest : public test::EngineTest {
 protected:
  // Starts from a parked car and adds bare wheels as its children, so the car's wheel list has the
  // requested length. Zero is allowed and covers the car without wheels.
  engine::vehicle::VehicleController* Car(int wheels) {
    auto* car = test::ParkedCar();
    GameObject* go = car->gameObject();
    for (int i = 0; i < wheels; ++i) {
      GameObject* w = GameObject::Create("Wheel");
      w->transform()->SetParent(go->transform(), false);
      w->AddComponent<VehicleWheel>();
    }
    return car;
  }
  static void Slip(engine::vehicle::VehicleController* car, float slip) {
    for (VehicleWheel* w : car->Wheels()) w->wheelSlipAmountSideways = slip;
  }
};

// The roll is against the slip and in proportion to the limit of 2: a slip of 0.25 gives -0.5, or
// -1 with a multiplier of 2, and 1 and 3 both give -2. A slip that is not a number gives 0, which
// keeps it out of the body's rotation.
TEST_F(BodyTiltAndLodTest, TheRollFollowsTheMeanSideSlipUpToTheLimit) {
  struct Case {
    float slip, multiplier, roll;
  } cases[] = {{0, 1, 0}, {0.25f, 1, -0.5f}, {1, 1, -2}, {3, 1, -2}, {-0.5f, 1, 1}, {0.25f, 2, -1}, {NAN, 1, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Kinemo_BodyTilt::Roll(c.slip, c.multiplier, 2), c.roll) << c.slip;

  auto* car = Car(4);
  auto* tilt = car->gameObject()->AddComponent<Kinemo_BodyTilt>();
  Slip(car, 1);
  // One wheel without slip tells a mean from a maximum: (0 + 1 + 1 + 1) / 4 = 0.75, and 0.75 x -2
  // = -1.5.
  car->Wheels()[0]->wheelSlipAmountSideways = 0;  // mean 0.75
  // Waits until fixed time has moved on, so the readings below come after at least one fixed step.
  harness.StepUntil([] { return engine::Time::fixedTime() > 0; });
  EXPECT_FLOAT_EQ(tilt->acceleration, 0.75f);
  EXPECT_FLOAT_EQ(tilt->currentAngle.x, -1.5f);
  EXPECT_EQ(tilt->currentAngle.y, 0);

  auto* bare = Car(0)->gameObject()->AddComponent<Kinemo_BodyTilt>();
  harness.StepFrames(3);
  EXPECT_EQ(bare->currentAngle.x, 0) << "no wheels, no roll";
}

TEST_F(BodyTiltAndLodTest, TheAnchorIsMadeOnceAtTheCentreOfMassAndEasesIntoTheRoll) {
  auto* car = Car(2);
  GameObject* com = GameObject::Create("COM");
  com->transform()->SetParent(car->transform(), false);
  com->transform()->SetLocalPosition({0, 0.4f, 0.2f});
  // The centre of mass is set before the tilt component is added, because the anchor takes its
  // position from it.
  car->gameObject()->AddComponent<engine::vehicle::VehicleAeroDynamics>()->COM = com->transform();
  auto* tilt = car->gameObject()->AddComponent<Kinemo_BodyTilt>();
  Kinemo_BodyTilt_Anchor* anchor = tilt->Anchor();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->gameObject()->name(), "Kinemo_BodyTilt_Anchor");
  EXPECT_EQ(anchor->transform()->parent(), car->transform());
  EXPECT_EQ(anchor->transform()->position(), engine::Vector3(0, 0.4f, 0.2f));
  EXPECT_EQ(tilt->Anchor(), anchor);

  Slip(car, 1);
  // The anchor approaches its target over time, hence the long run and the loose tolerance. Euler
  // angles read from 0 to 360, so -2 appears as 358.
  harness.StepSeconds(3);
  EXPECT_NEAR(anchor->transform()->localEulerAngles().z, 358, 1e-2f) << "rolled to -2 degrees";
  // Reload sets both the anchor and the stored angle back at once; no step is run before the
  // checks.
  tilt->Reload();
  EXPECT_EQ(anchor->transform()->localRotation(), engine::Quaternion::identity());
  EXPECT_EQ(tilt->currentAngle.x, 0);
}

// The cases fit limits of 50, 60 and 75 times the factor, each limit belonging to the higher
// level. The setting maps from 0.1 to 1 onto a factor of 0.5 to 1.5 and is clamped outside: 0
// gives 0.5 and limits of 25, 30 and 37.5, while 2 gives 1.5 and limits of 75, 90 and 112.5.
TEST_F(BodyTiltAndLodTest, LevelsGrowWithTheDistanceScaledByTheFactor) {
  struct Case {
    float lodFactor, distance;
    int level;
  } cases[] = {
      {0.8f, 63.8f, 0}, {0.8f, 63.9f, 1}, {0.8f, 76.7f, 2}, {0.8f, 95.9f, 3},
      {0.1f, 24.9f, 0}, {0.0f, 25, 1},    {0.0f, 37.4f, 2}, {0.0f, 37.5f, 3},
      {1.0f, 74.9f, 0}, {2.0f, 90, 2},    {2.0f, 112.5f, 3},
  };
  for (const Case& c : cases) {
    Kinemo_Lod lod;
    lod.lodFactor = c.lodFactor;
    EXPECT_EQ(Kinemo_Lod::LevelAt(c.distance, lod.LODFactor()), c.level) << c.lodFactor << " at " << c.distance;
  }
  Kinemo_Lod lod;
  // The default setting acts like 0.8: 0.5 + (0.8 - 0.1) / 0.9 = 1.27778.
  EXPECT_NEAR(lod.LODFactor(), 1.27778f, 1e-4f);
}

TEST_F(BodyTiltAndLodTest, FarCarsSwitchTheirCostlyPartsOff) {
  auto* car = Car(2);
  GameObject* go = car->gameObject();
  auto* lights = go->AddComponent<engine::vehicle::VehicleLights>();
  auto* audio = go->AddComponent<engine::vehicle::VehicleAudio>();
  auto* addons = go->AddComponent<engine::vehicle::VehicleAddons>();
  addons->wheelBlur = go->AddComponent<engine::vehicle::VehicleWheelBlur>();
  GameObject* avatar = GameObject::Create("Driver");
  avatar->transform()->SetParent(go->transform(), false);
  auto* driver = avatar->AddComponent<engine::render::Animator>();
  // Added after the driver's animator, because the search among the children has its result by the
  // time the next lines read it. The missing reference is still logged as an error.
  auto* lod = go->AddComponent<Kinemo_Lod>();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "There is no driver reference in Kinemo_Lod."));
  EXPECT_EQ(lod->driver.get(), driver) << "found among the car's children";
  EXPECT_EQ(car->GetVehicleComponent<Kinemo_Lod>(), lod) << "the car's LOD slot";

  harness.Step();
  EXPECT_EQ(lod->currentLODLevel, 0) << "no main camera: full detail";
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  GameObject* camera = GameObject::Create("Camera");
  registry->activeMainCamera = camera->transform();

  struct Case {
    float z;
    int level;
    bool near, heard;
  } cases[] = {{10, 0, true, true}, {70, 1, false, true}, {90, 2, false, false}, {200, 3, false, false},
               {5, 0, true, true}};
  for (const Case& c : cases) {
    camera->transform()->SetPosition({0, 0, c.z});
    harness.Step();
    EXPECT_EQ(lod->currentLODLevel, c.level) << c.z;
    EXPECT_EQ(lights->enabled(), c.near) << c.z;
    EXPECT_EQ(addons->wheelBlur->enabled(), c.near) << c.z;
    EXPECT_EQ(car->Wheels()[0]->alignWheels, c.near) << c.z;
    EXPECT_EQ(car->Wheels()[1]->drawSkid, c.near) << c.z;
    EXPECT_EQ(audio->enabled(), c.heard) << c.z;
    EXPECT_EQ(driver->enabled(), c.heard) << c.z;
  }

  camera->transform()->SetPosition({0, 0, 500});
  // At a distance of 500 the level would be 3, so lights that are on can only come from the forced
  // level.
  lod->forceToFirstLevel = true;
  harness.Step();
  EXPECT_TRUE(lights->enabled());
  lights->SetEnabled(false);
  harness.Step();
  EXPECT_TRUE(lights->enabled()) << "a forced level is applied every frame";
  lod->forceToFirstLevel = false;
  lod->forceToLatestLevel = true;
  harness.Step();
  // The forced last level is 2, not 3; sound is already off there.
  EXPECT_EQ(lod->currentLODLevel, 2);
  EXPECT_FALSE(audio->enabled());
}

}  // namespace
