/*
 * Follows rain from the weather manager through a car's rain component to the static switch of the
 * glass blur. Time is stepped between changes because the component reacts over frames, not at the
 * moment the rain is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "rendering/WindshieldBlurFeature.h"
#include "support/EngineTest.h"
#include "weather/RainObject.h"
#include "weather/WeatherManager.h"

namespace {

using WindshieldEffects::WindshieldBlurFeature;

class CarRainBlurTest : public test::EngineTest {};

TEST_F(CarRainBlurTest, AWetCarRunsTheGlassBlurAndADryOneLetsItGo) {
  engine::PlayerPrefs::SetInt("UseRainShaders", 1);
  auto* weather = Weather::WeatherManager::Instance();
  weather->rainAllowed = true;
  weather->SetRain(1);
  engine::GameObject* car = engine::GameObject::Create("Car");
  auto* body = car->AddComponent<engine::render::Renderer>();
  auto paint = std::make_shared<engine::render::Material>("Paint");
  // The paint's shader declares the rain keyword, which ties this material to the rain effect.
  paint->shader = std::make_shared<engine::render::Shader>("Car Paint", std::vector<std::string>{RainObject::RainKeyword});
  body->sharedMaterials = {paint};
  auto* rain = car->AddComponent<RainObject>();
  rain->renderers = {{body, -1}};
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(WindshieldBlurFeature::Enabled);
  weather->SetRain(0);
  // The blur outlasts the rain while the car dries, so the test waits 26 s before expecting it
  // off.
  harness.StepSeconds(26);
  EXPECT_FALSE(WindshieldBlurFeature::Enabled);
  // Set by hand because the switch is already off; otherwise the check after disabling would prove
  // nothing.
  WindshieldBlurFeature::Enabled = true;
  rain->SetEnabled(false);  // the last car leaving switches it off
  EXPECT_FALSE(WindshieldBlurFeature::Enabled);
}

}  // namespace
