/*
 * Loads the catalogue cars from both the normal and the networked folder, puts each in half rain
 * and checks its rain parts. The wiring is checked first, straight after instantiation; two
 * simulated seconds later come the wet paint, the masked glass, the blur switch and the wiper
 * mode. One weather object serves the whole loop, while each car is destroyed before the next is
 * made.
 */
#include <gtest/gtest.h>

#include "account/CarTemplates.h"
#include "account/PlayerCars.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/RainObject.h"
#include "weather/RainMaskManager.h"
#include "weather/RainOcclusion.h"
#include "weather/SimpleRainManager.h"
#include "weather/WiperAutoController.h"
#include "weather/WiperController.h"
#include "weather/WiperElement.h"
#include "weather/WindshieldBlurSwitch.h"
#include "weather/WindshieldOptimiser.h"
#include "weather/WipersController.h"

namespace {

using engine::render::Material;

class CarRainPlacementTest : public test::EngineTest {};

TEST_F(CarRainPlacementTest, EveryCatalogueCarGetsWetAndWipesInTheRain) {
  // Both flags must be on before a car is instantiated, since the car takes them when it is made.
  // With the windshield flag off the glass would stay dry and the visibility check below would
  // fail.
  engine::PlayerPrefs::SetInt("UseRainShaders", 1);
  engine::PlayerPrefs::SetInt("UseRainWindshield", 1);
  test::MakeWeather(true)->SetRain(0.5f);
  auto catalogue = PlayerCars::Instance();
  ASSERT_TRUE(catalogue);
  for (bool netplay : {false, true})
    for (const auto& row : catalogue->cars) {
      // An ASSERT that fails ends the whole test, not just this car, so the trace has to name the
      // car and the folder it came from.
      SCOPED_TRACE(row.playerCar + (netplay ? " (networked)" : ""));
      auto prefab = CarTemplates::Load(
          PlayerCars::JoinPath(netplay ? catalogue->vehicleFolderNetplay : catalogue->vehicleFolder, row.playerCar));
      ASSERT_TRUE(prefab);
      engine::GameObject* car = engine::Instantiate(*prefab);
      auto* rain = car->GetComponent<RainObject>();
      ASSERT_TRUE(rain);
      EXPECT_TRUE(rain->rainOcclusion);
      EXPECT_TRUE(rain->windshieldRenderer);
      ASSERT_TRUE(rain->simpleRainManager);
      ASSERT_EQ(rain->renderers.size(), 1u);
      auto* scheduler = car->GetComponent<WindshieldOptimiser>();
      ASSERT_TRUE(scheduler);
      EXPECT_EQ(scheduler->_rainObject.get(), rain);
      auto* wipers = car->GetComponent<WipersController>();
      ASSERT_TRUE(wipers);
      EXPECT_EQ(wipers->wipers.size(), 2u);
      auto* automatic = car->GetComponent<WiperAutoController>();
      ASSERT_TRUE(automatic);
      EXPECT_EQ(automatic->wiperController.get(), wipers);
      // The automatic wipers and the car's rain must share one probe, or they could judge the
      // cover above the car differently.
      EXPECT_EQ(automatic->rainOcclusion.get(), rain->rainOcclusion.get());
      auto* mask = rain->windshieldRenderer->gameObject()->GetComponent<RainMaskManager>();
      ASSERT_TRUE(mask);
      EXPECT_EQ(car->GetComponentsInChildren<WiperController>().size(), 2u);

      // Paint soaks up about 0.3 a second, so it needs roughly 1.7 s to reach the rain of 0.5.
      harness.StepSeconds(2);
      // The body's paint is the car's own copy, wet with the rain; the streaks draw on it.
      ASSERT_EQ(rain->rainMaterials().size(), 1u);
      const auto& paint = rain->rainMaterials()[0];
      EXPECT_EQ(rain->renderers[0].renderer->sharedMaterials[0], paint);  // the one the paint renderer draws
      EXPECT_TRUE(paint->IsKeywordEnabled(RainObject::RainKeyword));
      EXPECT_FLOAT_EQ(paint->GetFloat(Material::PropertyToID("_RainAmount")), 0.5f);
      // This compares pointers in order: the streaks must hold the very copies the car draws, not
      // equal-looking materials.
      EXPECT_EQ(rain->simpleRainManager->m_rainMaterials, rain->rainMaterials());
      EXPECT_TRUE(rain->IsRainVisibleOnWindshield());
      // The glass shows the rain and the mask on one material of the car's own.
      EXPECT_EQ(rain->windshieldRenderer->sharedMaterials[0], mask->targetMaterial());
      EXPECT_TRUE(WindshieldBlurSwitch::Enabled);
      EXPECT_EQ(wipers->CurrentMode(), WipersController::WiperMode::Fast);
      // The first enabled car works the blur switch for all cars, so a car left behind would
      // affect the checks on the next one.
      engine::Object::DestroyImmediate(car);
    }
}

}  // namespace
