/*
 * Checks that a lamp's glass and lens flare follow the intensity of its light. The light is
 * changed by hand, one step runs, and the renderer and the flare are then read back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "traffic/LN_LensFlare.h"
#include "traffic/LN_LightBox.h"
#include "traffic/LN_LightDummy.h"

namespace {

using TrafficLampHelpersTest = test::EngineTest;

TEST_F(TrafficLampHelpersTest, GlassIsDrawnFromTheLitThresholdAndTheFlareFollowsTheLamp) {
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  // The object stays inactive until its references are set, so the components wake up with a lamp
  // to follow. The bare object at the end shows the other case: its box switches itself off.
  lamp->SetActive(false);
  auto* light = lamp->AddComponent<LN_LightDummy>();
  auto* box = lamp->AddComponent<LN_LightBox>();
  box->_light = light;
  box->boxRenderer = lamp->AddComponent<engine::render::Renderer>();
  auto* flare = lamp->AddComponent<LN_LensFlare>();
  flare->lightSource = light;
  flare->lensFlare = lamp->AddComponent<engine::render::LensFlare>();
  lamp->SetActive(true);

  // The limit of 0.01 itself counts as lit. The flare has no such limit: at 0.009 it still gets
  // 0.00675, and at 2 it gets 1.5.
  struct Case {
    float intensity;
    bool drawn;
  } cases[] = {{0.009f, false}, {0.01f, true}, {0, false}, {2, true}};
  for (const Case& c : cases) {
    light->intensity = c.intensity;
    harness.Step();
    EXPECT_EQ(box->boxRenderer->enabled(), c.drawn) << c.intensity;
    EXPECT_FLOAT_EQ(flare->lensFlare->intensity, 1.5f * c.intensity * 0.5f);
  }

  engine::GameObject* bare = engine::GameObject::Create("Bare");
  EXPECT_FALSE(bare->AddComponent<LN_LightBox>()->enabled()) << "no lamp to follow";
}

}  // namespace
