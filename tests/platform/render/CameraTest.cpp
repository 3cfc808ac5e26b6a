/*
 * Tests which camera counts as the main one, and how screen points and pixel sizes follow the
 * screen or the target texture.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace {

using engine::render::Camera;
using engine::render::RenderTexture;

class CameraTest : public test::EngineTest {};

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<Camera>();
  // An enabled camera is not enough; without the tag there is no main camera.
  EXPECT_EQ(Camera::main(), nullptr);
  auto* go = engine::GameObject::Create("Main");
  go->SetTag("MainCamera");
  auto* main = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  go->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)other;
}

TEST_F(CameraTest, ScreenPointsAndPixelSizesFollowTheTarget) {
  auto* cam = engine::GameObject::Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 90;
  Camera::SetScreenSize(200, 100);
  struct Case {
    engine::Vector3 world, screen;
  };
  // 90 degrees: at depth 10 the view spans +-10 m high and +-20 m wide.
  for (Case c : {Case{{0, 0, 10}, {100, 50, 10}}, Case{{20, 10, 10}, {200, 100, 10}}, Case{{-10, -5, 10}, {50, 25, 10}}}) {
    // The point (-10, -5) lies halfway from the centre to the left and lower edges, which is a
    // quarter of 200 by 100: (50, 25). The third component is the depth in metres, not a
    // normalized value.
    engine::Vector3 p = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(p.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(p.z, c.screen.z, 1e-3f);
  }
  cam->SetTargetTexture(std::make_shared<RenderTexture>(64, 32, RenderTexture::DefaultLDRColorFormat(),
                                                        RenderTexture::DefaultDepthStencilFormat()));
  // The target's own size now counts instead of the 200 by 100 screen.
  EXPECT_EQ(cam->pixelWidth(), 64);
  EXPECT_EQ(cam->pixelHeight(), 32);
}

}  // namespace
