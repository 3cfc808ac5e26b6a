/*
 * Checks reflection probes and baked light probes. A logging reflection system and handlers on the
 * pipeline's events write into one shared log, which shows where the tick falls within a frame.
 * The other tests need no frame: they look at a probe's bounds and its place in the list of
 * enabled probes, and at the replacement of baked lighting.
 */
#include "engine/render/ReflectionProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LightProbes.h"
#include "engine/render/RenderPipelineManager.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

class LoggingSystem : public ScriptableRuntimeReflectionSystem {
 public:
  explicit LoggingSystem(std::vector<std::string>& log) : log_(log) {}
  bool TickRealtimeProbes() override {
    log_.push_back("tick");
    ReflectionProbe::UpdateCachedState();
    return true;
  }

 private:
  // The test owns this log, so it must outlive any frame in which the system is ticked.
  std::vector<std::string>& log_;
};

class ReflectionProbeTest : public test::EngineTest {};

TEST_F(ReflectionProbeTest, TheInstalledSystemTicksOncePerFrameBeforeAnyCameraRenders) {
  std::vector<std::string> log;
  engine::GameObject::Create("Main")->AddComponent<Camera>();
  RenderPipelineManager::onBeforeRender.AddHandler([&] { log.push_back("before render"); });
  RenderPipelineManager::beginCameraRendering.AddHandler([&](const Camera&) { log.push_back("camera"); });
  harness.Step();
  // With no system installed a frame has no tick.
  EXPECT_EQ(log, (std::vector<std::string>{"before render", "camera"}));

  ScriptableRuntimeReflectionSystemSettings::SetSystem(std::make_shared<LoggingSystem>(log));
  log.clear();
  harness.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"before render", "tick", "camera", "before render", "tick", "camera"}));
  // One update for each of the two ticks; the frame before the system was installed added none.
  EXPECT_EQ(ReflectionProbe::cachedStateUpdates(), 2);
}

TEST_F(ReflectionProbeTest, ACustomProbeShowsTheGamesTextureInsideItsBox) {
  auto* go = engine::GameObject::Create("Probe");
  go->transform()->SetPosition({10, 0, 0});
  auto* probe = go->AddComponent<ReflectionProbe>();
  probe->mode = ReflectionProbeMode::Custom;
  probe->center = {0, 2, 0};
  probe->size = {4, 4, 40};
  auto cube = std::make_shared<RenderTexture>(128, 128, GraphicsFormat::R16G16B16A16_SFloat, GraphicsFormat::None);
  cube->dimension = TextureDimension::Cube;
  probe->customBakedTexture = cube;
  // The box's centre is an offset from the object's position: (10, 0, 0) + (0, 2, 0).
  EXPECT_EQ(probe->bounds().center, (engine::Vector3{10, 2, 0}));
  EXPECT_EQ(ReflectionProbe::enabledProbes(), std::vector<ReflectionProbe*>{probe});
  probe->SetEnabled(false);
  EXPECT_TRUE(ReflectionProbe::enabledProbes().empty());
}

TEST(LightProbesTest, BakedLightingIsReplacedOnlyByAListOfTheSameLength) {
  LightProbes probes;
  probes.positions = {{0, 0, 0}, {0, 0, 10}};
  probes.bakedProbes.resize(2);
  SphericalHarmonicsL2 low;
  // Nine coefficients are kept for each first index, so (2, 8) lands in slot 2 * 9 + 8 = 26, the
  // last one. The two calls after it use an index out of range; reading (3, 0) back gives 0, not
  // 9.
  low.Set(2, 8, 0.5f);
  low.Set(3, 0, 9);
  low.Set(0, 9, 9);
  EXPECT_FLOAT_EQ(low(2, 8), 0.5f);
  EXPECT_FLOAT_EQ(low.coefficients[26], 0.5f);
  EXPECT_FLOAT_EQ(low(3, 0), 0);

  // One entry for two held probes is refused and leaves the old values in place, rather than
  // replacing the first probe alone.
  EXPECT_FALSE(probes.ReplaceBakedProbes({low}));
  EXPECT_EQ(probes.bakedProbes[0], SphericalHarmonicsL2{});
  EXPECT_TRUE(probes.ReplaceBakedProbes({low, low}));
  EXPECT_EQ(probes.bakedProbes[1], low);
}

}  // namespace
