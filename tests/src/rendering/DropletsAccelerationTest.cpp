#include "rendering/DropletsAcceleration.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rendering/WindshieldRain.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using WindshieldEffects::DropletsAcceleration;
using WindshieldEffects::WindshieldRain;

class DropletsAccelerationTest : public test::EngineTest {};

// The glass feels gravity less its own acceleration and a share of its velocity, scaled by
// 0.01, in its own right and up axes.
TEST_F(DropletsAccelerationTest, MovementIsGravityLessTheGlasssAccelerationInPlaneAxes) {
  GameObject* car = GameObject::Create("Car");
  auto* rain = car->AddComponent<WindshieldRain>();
  rain->SetEnabled(false);  // only its Movement is read here
  auto* probe = car->AddComponent<DropletsAcceleration>();
  probe->m_RainScript = rain;
  harness.Step();
  const float h = engine::Time::fixedDeltaTime();

  // At rest: gravity alone, straight down the glass.
  harness.StepFrames(5);
  EXPECT_NEAR(rain->Movement().x, 0, 1e-6f);
  EXPECT_NEAR(rain->Movement().y, -0.01f, 1e-6f);

  // Moving right at a steady 2 units per step: the velocity share pushes droplets left.
  for (int i = 0; i < 6; ++i) {
    car->transform()->SetPosition(car->transform()->position() + Vector3{2 * h, 0, 0});
    harness.Step(h);
  }
  EXPECT_NEAR(rain->Movement().x, -0.5f * 2 * 0.01f, 1e-4f);
  EXPECT_NEAR(rain->Movement().y, -0.01f, 1e-4f);

  // Turned a quarter about z, its right axis is the world's up and its up the world's -x: gravity
  // runs along its x and the velocity share along its up.
  car->transform()->SetEulerAngles({0, 0, 90});
  for (int i = 0; i < 6; ++i) {
    car->transform()->SetPosition(car->transform()->position() + Vector3{2 * h, 0, 0});
    harness.Step(h);
  }
  EXPECT_NEAR(rain->Movement().x, -0.01f, 1e-4f);
  EXPECT_NEAR(rain->Movement().y, 0.5f * 2 * 0.01f, 1e-4f);
}

}  // namespace
