/*
 * Loads the real race scene and checks that reflection quality, lighting helpers and camera passes
 * are wired up in it. Each test goes through StartRace, which stores the quality preference, loads
 * the scene and steps the harness until the player exists; the test then inspects the components
 * found in the running scene.
 */
#include <gtest/gtest.h>

#include "GameScenes.h"
#include "RenderPipelineSetup.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "rendering/LightProbeManager.h"
#include "rendering/ReflectionProbeTeleport.h"
#include "rendering/ReflectionSettings.h"
#include "rendering/TiledLightingAnchor.h"
#include "support/EngineTest.h"

namespace {

class RaceSceneReflectionsTest : public test::EngineTest {
 protected:
  // The preference, scene registration and reflection system are set up before the load, so that
  // objects waking with the scene find them in place. The player appears some steps later, hence
  // the wait; null means it did not arrive within the limit of 120, and callers must assert on the
  // result before using it.
  LN_PlayerHandler* StartRace(int reflQuality) {
    engine::PlayerPrefs::SetInt("ReflQuality", reflQuality);
    RegisterGameScenes();
    DualScriptableRuntimeReflectionSystemIntegration::Initialize();
    engine::SceneManager::LoadSceneNow(2);
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    if (!harness.StepUntil([&] { return static_cast<bool>(race->player); }, 120)) return nullptr;
    return race->player.get();
  }
};

TEST_F(RaceSceneReflectionsTest, ThePlayersCarRendersItsProbeOnTheHighTier) {
  LN_PlayerHandler* player = StartRace(2);
  ASSERT_NE(player, nullptr);
  auto* rig = player->gameObject()->GetComponentInChildren<ReflectionSettings>();
  ASSERT_NE(rig, nullptr);
  // Gives the probe a few frames to render in; at a tier of two faces per frame the mask must hold
  // at least one face by then.
  harness.StepFrames(5);
  EXPECT_EQ(rig->tierFacesPerFrame, 2);
  ASSERT_TRUE(rig->singlePerspectiveProbe);
  EXPECT_TRUE(rig->singlePerspectiveProbe->enabled());
  EXPECT_NE(rig->singlePerspectiveProbe->refreshState().facesRenderedMask, 0) << "the tick renders faces";
}

TEST_F(RaceSceneReflectionsTest, ReflectionsOffLeaveTheRigDark) {
  LN_PlayerHandler* player = StartRace(0);
  ASSERT_NE(player, nullptr);
  auto* rig = player->gameObject()->GetComponentInChildren<ReflectionSettings>();
  ASSERT_NE(rig, nullptr);
  // Read without further stepping: tier and probe must already be off by the time the player
  // exists.
  EXPECT_EQ(rig->tierFacesPerFrame, 0);
  EXPECT_FALSE(rig->singlePerspectiveProbe->enabled());
}

TEST_F(RaceSceneReflectionsTest, TheRoadCarriesItsLightingHelpers) {
  ASSERT_NE(StartRace(0), nullptr);
  EXPECT_FALSE(engine::FindObjectsOfType<LightProbeManager>().empty());
  EXPECT_FALSE(engine::FindObjectsOfType<ReflectionProbeTeleport>().empty());
  auto anchors = engine::FindObjectsOfType<TiledLightingAnchor>();
  ASSERT_FALSE(anchors.empty());
  EXPECT_FLOAT_EQ(TiledLightingAnchor::ChunkSize(), 1000);
  for (TiledLightingAnchor* anchor : anchors) {
    ASSERT_FALSE(anchor->renderers.empty());
    ASSERT_TRUE(anchor->renderers.front()->probeAnchor);
    // The anchor must lie inside the first chunk along z, with the far end excluded: 999 passes,
    // 1000 would belong to the next chunk.
    const float z = anchor->renderers.front()->probeAnchor->position().z;
    EXPECT_GE(z, 0);
    EXPECT_LT(z, 1000);
  }
}

TEST_F(RaceSceneReflectionsTest, TheRaceCameraIsSharpenedAfterPostProcessing) {
  // The pipeline is installed before the scene loads, so the camera's frame below includes its
  // features.
  RenderPipelineSetup::Install();
  ASSERT_NE(StartRace(0), nullptr);
  engine::render::Camera* eye = engine::render::Camera::main();
  ASSERT_NE(eye, nullptr);
  const engine::render::FrameRecord frame = eye->Render();
  ASSERT_FALSE(frame.passes.empty());
  // Sharpening has to be the very last pass; any pass recorded after it fails the test.
  EXPECT_EQ(frame.passes.back().name, RenderPipelineSetup::SharpenFeatureName);
}

}  // namespace
