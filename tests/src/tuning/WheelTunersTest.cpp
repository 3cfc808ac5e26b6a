/*
 * Checks the tuners that fit a car's wheels and the lookup that tells its powertrain. JSON or
 * direct values go into a tuner on a spawned car, and the results are read from the mounted
 * models, the colliders and the JSON the tuner gives back. Mounting and geometry show at once,
 * while the end of a replaced model is checked after a frame.
 */
#include <gtest/gtest.h>

#include "TuningCar.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/ElectricEngineSoundLink.h"
#include "engine/vehicle/VehicleEngine.h"
#include "support/EngineTest.h"
#include "tuning/CarPowertrain.h"
#include "tuning/TireTuner.h"
#include "tuning/WheelbaseTuner.h"
#include "tuning/WheelsITuner.h"
#include "tuning/WheelsTuner.h"

namespace {

using test::TuningCar;

class WheelTunersTest : public test::EngineTest {
 protected:
  // Gives one "tyre/rim" string per wheel, in wheel order. Both models must be mounted on every
  // wheel, since the instances and their mesh filters are dereferenced unchecked.
  std::vector<std::string> Meshes(const TuningCar& car) const {
    std::vector<std::string> meshes;
    for (const auto& wheel : car.wheels->wheels) {
      meshes.push_back(wheel.tyreInstance->gameObject()->GetComponent<engine::render::MeshFilter>()->mesh + "/" +
                       wheel.diskInstance->gameObject()->GetComponent<engine::render::MeshFilter>()->mesh);
    }
    return meshes;
  }
};

TEST_F(WheelTunersTest, TyreAndRimAreMountedAnewOnEveryWheelEvenWhenEqual) {
  TuningCar car = TuningCar::Spawn();
  harness.Step();
  // Keeps a handle to the mounted tyre; it turns false once that object is destroyed, which proves
  // a new one was mounted.
  auto firstTyre = car.wheels->wheels[0].tyreInstance;
  car.tires->SetFromJson(R"({"t":4})");
  harness.Step();
  EXPECT_FALSE(firstTyre);
  car.rims->SetFromJson(R"({"d":1})");
  EXPECT_EQ(Meshes(car), std::vector<std::string>(4, "Tyre Street/Rim Mesh"));
  const auto& wheel = car.wheels->wheels[0];
  EXPECT_EQ(wheel.diskInstance->parent(), wheel.tyreInstance.get());
  EXPECT_EQ(wheel.tyreInstance->parent(), wheel.visual.get());
}

TEST_F(WheelTunersTest, IndexOutsideTheTableMountsEntryZeroAndStoresIt) {
  TuningCar car = TuningCar::Spawn();
  struct Case {
    WheelIndexTuner* tuner;
    const char* json;
    const char* stored;
  } cases[] = {{car.rims, R"({"d":-1})", R"({"d":0})"}, {car.tires, R"({"t":6})", R"({"t":0})"}};
  // One index lies below the table and one past its end. Both are stored as 0, so the JSON read
  // back differs from the JSON given.
  for (const Case& c : cases) {
    c.tuner->SetFromJson(c.json);
    EXPECT_EQ(c.tuner->GetJson(), c.stored);
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Tried to load wheel with index out of bounds, changing index to 0"));
  EXPECT_EQ(Meshes(car), std::vector<std::string>(4, "Tyre Eco/Rim Five Spoke"));
}

TEST_F(WheelTunersTest, GeometryReachesPhysicsWheelsAndModelsPerAxle) {
  TuningCar car = TuningCar::Spawn();
  // The values come in front and rear pairs: camber, suspension distance, offset, width, radius. A
  // model's y and z scale is the diameter: 2 * 0.4 = 0.8 in front, 2 * 0.3 = 0.6 at the rear.
  car.wheelbase->Apply(3, 6, 0.1f, 0.4f, 0.05f, -0.1f, 0.35f, 0.2f, 0.4f, 0.3f);
  const auto& front = car.wheels->wheels[0];
  const auto& rear = car.wheels->wheels[3];
  EXPECT_NEAR(front.visual->localScale().x, 1.69f, 0.001f);
  EXPECT_FLOAT_EQ(front.visual->localScale().y, 0.8f);
  EXPECT_FLOAT_EQ(rear.visual->localScale().z, 0.6f);
  EXPECT_EQ(front.collider->camber, 3);
  EXPECT_EQ(rear.collider->offset, -0.1f);
  EXPECT_EQ(front.collider->wheelCollider()->suspensionDistance(), 0.1f);
  EXPECT_EQ(rear.collider->wheelCollider()->radius(), 0.3f);
}

TEST_F(WheelTunersTest, UnreadWheelbaseAppliesItsDefaultsOnFirstJsonRead) {
  TuningCar car = TuningCar::Spawn("Fresh");
  // A radius of 0.3 differs from the default 0.375, so the later check can tell that GetJson
  // applied the defaults to the wheels.
  car.wheels->SetParams(0.3f, 0.3f, 0.3f, 0.3f, 1, 1, 0.3f, 0.3f, 0, 0);
  auto* fresh = car.root->AddComponent<WheelbaseTuner>();
  fresh->wheelsTuner = car.wheels;
  EXPECT_FALSE(fresh->initialized());
  EXPECT_EQ(fresh->GetJson(), R"({"fCamb":0,"rCamb":0,"fDist":0.2,"rDist":0.2,"fOfs":0,"rOfs":0,)"
                              R"("fWid":0.25,"rWid":0.25,"fRad":0.375,"rRad":0.375})");
  EXPECT_EQ(car.wheels->wheelRadius, 0.375f);

  // Back to 0.3 behind the tuner's back: had the equal JSON been applied again, the radius would
  // return to 0.375.
  car.wheels->SetParams(0.3f, 0.3f, 0.3f, 0.3f, 1, 1, 0.3f, 0.3f, 0, 0);
  fresh->SetFromJson(fresh->GetJson());  // equal: the wheels are not touched
  EXPECT_EQ(car.wheels->wheelRadius, 0.3f);
}

TEST_F(WheelTunersTest, WheelbaseJsonKeepsFloatsBitExact) {
  TuningCar car = TuningCar::Spawn();
  // The neighbours of 1 and 0.4 differ from them by one float step. Printed with six digits, the
  // first would come back as plain 1 and the holders would no longer be equal.
  WheelbaseHolder odd(std::nextafter(1.0f, 2.0f), 1e-7f, 0.1f, 0.3f, -0.0999999f, 0.05f, 0.2071f, 0.33333334f,
                      0.38f, std::nextafter(0.4f, 0.0f));
  car.wheelbase->Apply(odd);
  TuningCar other = TuningCar::Spawn("Other");
  other.wheelbase->SetFromJson(car.wheelbase->GetJson());
  EXPECT_EQ(other.wheelbase->holder(), odd);
}

TEST_F(WheelTunersTest, PowertrainIsToldFromTheCarsParts) {
  struct Case {
    bool electricLink, torqueCurve;
    Powertrain expected;
  } cases[] = {{false, false, Powertrain::Petrol},
               {false, true, Powertrain::Hybrid},
               {true, true, Powertrain::Electric},
               {true, false, Powertrain::Electric}};
  // An electric sound link decides alone, whatever the torque curve says; the curve makes a hybrid
  // only without that link.
  for (const Case& c : cases) {
    auto* car = engine::GameObject::Create("Car");
    auto* hidden = engine::GameObject::Create("Engine");
    hidden->transform()->SetParent(car->transform());
    hidden->AddComponent<engine::vehicle::VehicleEngine>()->useTorqueCurve = c.torqueCurve;
    if (c.electricLink) hidden->AddComponent<engine::vehicle::ElectricEngineSoundLink>();
    // The parts sit on an inactive child, so the lookup has to include inactive objects to find
    // them.
    hidden->SetActive(false);
    EXPECT_EQ(CarPowertrain::Of(car), c.expected);
  }
  EXPECT_EQ(CarPowertrain::Of(nullptr), Powertrain::Petrol);
}

}  // namespace
