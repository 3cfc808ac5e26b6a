/*
 * Spawns real catalogue cars and checks that their tuners agree with the built model. The fixture
 * turns a catalogue row into a prefab path and instantiates it; a frame then runs so that the
 * tuners have started before their state is read.
 */
#include <gtest/gtest.h>

#include "account/CarTemplates.h"
#include "account/PlayerCars.h"
#include "engine/core/Prefab.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleWheel.h"
#include "support/EngineTest.h"
#include "tuning/DiskPaintDetail.h"
#include "tuning/DiskPaintTuner.h"
#include "tuning/PartTuner.h"
#include "tuning/TuningManager.h"
#include "tuning/WheelbaseTuner.h"
#include "tuning/WheelsTuner.h"

namespace {

class CarTuningKitTest : public test::EngineTest {
 protected:
  // The row must be a valid index into the catalogue's cars, and the prefab must load, since both
  // are used without a check.
  engine::GameObject* SpawnCatalogueCar(int row) {
    auto catalogue = PlayerCars::Instance();
    const auto& car = catalogue->cars[static_cast<std::size_t>(row)];
    auto prefab = CarTemplates::Load(PlayerCars::JoinPath(catalogue->vehicleFolder, car.playerCar));
    return engine::Instantiate(*prefab);
  }
};

TEST_F(CarTuningKitTest, CatalogueCarCarriesItsTunersAndKeepsItsBuiltWheels) {
  engine::GameObject* car = SpawnCatalogueCar(2);
  auto* manager = car->GetComponent<TuningManager>();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->saveName, PlayerCars::Instance()->cars[2].saveName);
  EXPECT_EQ(manager->TunersCount(), 9);
  harness.Step();
  float built = car->GetComponentInChildren<engine::WheelCollider>()->radius();
  // The wheelbase tuner must take its front radius from the collider; a default of its own would
  // resize the wheels on spawning.
  EXPECT_EQ(car->GetComponentInChildren<WheelbaseTuner>()->holder().fRad, built);
  auto* wheels = car->GetComponentInChildren<WheelsTuner>();
  ASSERT_EQ(wheels->wheels.size(), 4u);
  EXPECT_TRUE(wheels->wheels[0].diskInstance);
  EXPECT_EQ(car->GetComponentInChildren<PartTuner>()->currentInstance()->name(), "Spoilers/Lip(Clone)");
}

TEST_F(CarTuningKitTest, RimsTakeBothWheelPaintColours) {
  engine::GameObject* car = SpawnCatalogueCar(0);
  harness.Step();
  car->GetComponentInChildren<DiskPaintTuner>()->Apply(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1), 0);
  int color = engine::render::Material::PropertyToID("_Color");
  int faces = 0, spokes = 0;
  // The first colour belongs to details named "D" and the second to those named "E". A detail with
  // the colours swapped adds to neither count, so 4 and 4 means one correct pair for each of the
  // four wheels.
  for (auto* detail : car->GetComponentsInChildren<DiskPaintDetail>()) {
    auto shown = detail->renderer->sharedMaterials[0]->GetColor(color);
    if (detail->paintName == "D" && shown == engine::Color(1, 0, 0, 1)) ++faces;
    if (detail->paintName == "E" && shown == engine::Color(0, 0, 1, 1)) ++spokes;
  }
  EXPECT_EQ(faces, 4);
  EXPECT_EQ(spokes, 4);
}

}  // namespace
