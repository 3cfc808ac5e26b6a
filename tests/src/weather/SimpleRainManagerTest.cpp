/*
 * Exercises the four streak directions that SimpleRainManager writes into a material, one for each
 * quarter of a 4 s period. Streaks() puts the component on a car object, Steps() ties one physics
 * step to one frame, and Layer() reads a direction back through its shader property. The tests
 * move the car or force an acceleration, advance the harness and compare what the material holds.
 * Steps() has to come before the stepping, because the expected times and velocities rest on the
 * step length.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "support/EngineTest.h"
#include "weather/SimpleRainManager.h"

namespace {

using engine::Vector3;
using engine::Vector4;
using engine::render::Material;
using WindshieldEffects::SimpleRainManager;

Vector4 Layer(const Material& m, int k) {
  return m.GetVector(Material::PropertyToID("_RainDirection_" + std::to_string(k)));
}

class SimpleRainManagerTest : public test::EngineTest {
 protected:
  SimpleRainManager* Streaks(const Vector3& at = {}) {
    auto* go = engine::GameObject::Create("Car");
    go->transform()->SetPosition(at);
    auto* streaks = go->AddComponent<SimpleRainManager>();
    // The null second slot makes the tests run over a missing material as well as a real one.
    streaks->m_rainMaterials = {material, nullptr};
    return streaks;
  }
  // One physics step per frame of the given length.
  void Steps(float step) {
    engine::Time::SetMaximumDeltaTime(10);
    engine::Time::SetFixedDeltaTime(step);
    harness.SetDelta(step);
  }
  std::shared_ptr<Material> material = std::make_shared<Material>("Paint");
};

TEST_F(SimpleRainManagerTest, EachLayerTakesItsDirectionAtTheFirstStepOfItsQuarter) {
  Steps(0.1f);
  auto* streaks = Streaks();
  streaks->Initialize();
  streaks->m_SetAccelerationForcibly = true;
  // Stamp every step's forced acceleration with its step number, so a layer shows when it was refreshed.
  std::map<int, std::vector<int>> refreshedAt;
  // 120 steps of 0.1 s make 12 s, three whole periods, so the last step opens a fourth and
  // refreshes layer 0 again.
  for (int step = 1; step <= 120; ++step) {
    streaks->m_ForcedAcceleration = {static_cast<float>(step), 0, 0};
    harness.Step();
    for (int k = 0; k < 4; ++k)
      if (Layer(*material, k).x == static_cast<float>(step)) refreshedAt[k].push_back(step);
  }
  // Quarter k of each 4 s period starts at k seconds. Layer 0 is first refreshed by the very first
  // step (0.1 s); after that every layer at the step that lands on its quarter's start.
  EXPECT_EQ(refreshedAt[0], (std::vector<int>{1, 40, 80, 120}));
  EXPECT_EQ(refreshedAt[1], (std::vector<int>{10, 50, 90}));
  EXPECT_EQ(refreshedAt[2], (std::vector<int>{20, 60, 100}));
  EXPECT_EQ(refreshedAt[3], (std::vector<int>{30, 70, 110}));
}

TEST_F(SimpleRainManagerTest, QuartersOfThePeriod) {
  // The time is wrapped into the period and then counted in quarters: 9.5 of 4 leaves 1.5, in
  // quarter 1. A period of zero or below gives quarter 0.
  const struct {
    float time, period;
    int quarter;
  } table[] = {{0, 4, 0}, {0.99f, 4, 0}, {1, 4, 1}, {3.99f, 4, 3}, {4, 4, 0}, {9.5f, 4, 1}, {5, 2, 2}, {1, 0, 0}, {1, -4, 0}};
  for (const auto& c : table) EXPECT_EQ(SimpleRainManager::QuarterAt(c.time, c.period), c.quarter) << c.time << " of " << c.period;
}

// Layers are refreshed in turn. After layer 1 at step 1 layer 2 is next, so steps 2 and 3, in
// quarters 3 and 0, refresh nothing.
TEST_F(SimpleRainManagerTest, AStepLongerThanAQuarterMakesLayersWaitForTheirOwnQuarter) {
  Steps(1.5f);
  auto* streaks = Streaks();
  streaks->m_SetAccelerationForcibly = true;
  std::vector<std::pair<int, int>> refreshes;  // (step, layer)
  for (int step = 1; step <= 8; ++step) {
    streaks->m_ForcedAcceleration = {static_cast<float>(step), 0, 0};
    harness.Step();
    for (int k = 0; k < 4; ++k)
      if (Layer(*material, k).x == static_cast<float>(step)) refreshes.emplace_back(step, k);
  }
  // Steps at 1.5 s (quarter 1), 3 (3), 4.5 (0), 6 (2), 7.5 (3), 9 (1), 10.5 (2), 12 (0).
  EXPECT_EQ(refreshes, (std::vector<std::pair<int, int>>{{1, 1}, {4, 2}, {5, 3}, {8, 0}}));
}

TEST_F(SimpleRainManagerTest, ForcedAccelerationIgnoresTheCarsVelocity) {
  Steps(0.02f);
  auto* streaks = Streaks();
  streaks->Initialize();
  streaks->m_SetAccelerationForcibly = true;
  streaks->m_ForcedAcceleration = {0.3f, -1, 0.2f};
  for (int i = 0; i < 60; ++i) {
    streaks->transform()->SetPosition({0, 0, i * 0.5f});  // 25 m/s forward
    harness.Step();
  }
  // The velocity is still measured while the acceleration is forced.
  EXPECT_FLOAT_EQ(streaks->lastVelocity().z, 25);
  EXPECT_EQ(Layer(*material, 0), Vector4(0.3f, -1, 0.2f, 0));
}

TEST_F(SimpleRainManagerTest, AStandingCarGetsScaledGravityInTheProjectionFrame) {
  Steps(0.02f);
  auto* streaks = Streaks({5, 0, 3});
  streaks->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  streaks->m_accelerationScale = 2;
  streaks->m_triplanarFacesRotation = {30, 0, 0};
  streaks->Initialize();
  // Directions are expected in a frame turned by the inverse of the face rotation; the car's own
  // yaw doesn't enter.
  engine::Quaternion projection = engine::Quaternion::Euler(-30, 0, 0);
  Vector3 initial = projection * Vector3(0, -9.8f, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Layer(*material, k), Vector4(initial.x, initial.y, initial.z, 0)) << k;
  EXPECT_FLOAT_EQ(material->GetFloat(Material::PropertyToID("_ModTime")), 4);
  // Initialize() wrote gravity unscaled; 4.1 s takes in every layer's quarter, which replaces it
  // by 9.8 * 2 * 0.01 = 0.196.
  harness.StepSeconds(4.1f);
  Vector3 still = projection * Vector3(0, -9.8f * 2 * 0.01f, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Layer(*material, k), Vector4(still.x, still.y, still.z, 0)) << k;
  EXPECT_EQ(material->GetMatrix(Material::PropertyToID("_TransformMatrix")), streaks->transformMatrix());
}

TEST_F(SimpleRainManagerTest, BrakingLeansTheStreaksForward) {
  Steps(0.02f);
  auto* streaks = Streaks();
  streaks->m_addVelocityFactor = 0;
  streaks->Initialize();
  float z = 0, v = 30;
  for (int i = 0; i < 20; ++i) {  // 10 m/s² of braking along +z
    v -= 10 * 0.02f;
    z += v * 0.02f;
    streaks->transform()->SetPosition({0, 0, z});
    harness.Step();
  }
  // Losing 0.2 m/s per 0.02 s step is 10 m/s², and the factor 0.01 makes that 0.1.
  EXPECT_NEAR(streaks->currentAcceleration().z, 0.1f, 1e-3f);
  EXPECT_NEAR(streaks->currentAcceleration().y, -0.098f, 1e-5f);
}

}  // namespace
