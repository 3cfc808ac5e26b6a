/*
 * Checks the camera that circles the car in the showroom: its position on the orbit, the pull of a
 * finger drag, and the slow return of the automatic turning. Time is advanced by the harness, so
 * angles follow from seconds times speed. Drags go through a separate drag area, which passes them
 * on to the camera.
 */
#include "menu/LN_ShowroomCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ExecuteEvents.h"
#include "menu/LN_UIMobileDrag.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ShowroomCameraTest : public test::EngineTest {
 protected:
  LN_ShowroomCamera* MakeCamera() {
    GameObject* target = GameObject::Create("Spot");
    // Away from the origin, so that an orbit around the wrong point would show in the expected
    // position.
    target->transform()->SetPosition({10, 0, 20});
    auto* camera = GameObject::Create("Camera")->AddComponent<LN_ShowroomCamera>();
    camera->target = target->transform();
    return camera;
  }

  void Drag(GameObject* area, engine::Vector2 delta) {
    engine::PointerEventData drag(nullptr);
    drag.delta = delta;
    engine::ExecuteEvents::Execute<engine::IDragHandler>(area, [&](engine::IDragHandler& h) { h.OnDrag(drag); });
  }
};

TEST_F(ShowroomCameraTest, OrbitsAtFiveDegreesASecondAtTheDistanceAndLowestPitch) {
  LN_ShowroomCamera* camera = MakeCamera();
  harness.StepSeconds(2);
  EXPECT_NEAR(camera->orbitX, 10, 0.1f);
  EXPECT_EQ(camera->orbitY, 5) << "pitch 0 is held at minY";
  // Two seconds at 5 degrees give a yaw of 10. At distance 8 and pitch 5 the camera stands near
  // (8.62, 0.70, 12.15), looking from behind the target.
  const float yaw = camera->orbitX * engine::Mathf::Deg2Rad, pitch = 5 * engine::Mathf::Deg2Rad;
  Vector3 expected{10 - 8 * std::cos(pitch) * std::sin(yaw), 8 * std::sin(pitch), 20 - 8 * std::cos(pitch) * std::cos(yaw)};
  Vector3 at = camera->transform()->position();
  EXPECT_NEAR(at.x, expected.x, 1e-3f);
  EXPECT_NEAR(at.y, expected.y, 1e-3f);
  EXPECT_NEAR(at.z, expected.z, 1e-3f);
  EXPECT_NEAR((at - camera->target->position()).magnitude(), 8, 1e-3f);

  camera->ToggleAutoRotation(false);
  float still = camera->orbitX;
  harness.StepSeconds(1);
  EXPECT_EQ(camera->orbitX, still);
}

TEST_F(ShowroomCameraTest, DragTurnsAndTheOrbitComesBackSlowly) {
  LN_ShowroomCamera* camera = MakeCamera();
  GameObject* area = GameObject::Create("Drag Area");
  area->AddComponent<LN_UIMobileDrag>();
  harness.Step();
  // Well above the minimum of 5, so the drag's 5 x 10 x 0.02 = 1 degree is not cut off by the
  // pitch limit.
  camera->orbitY = 20;
  float yaw = camera->orbitX;
  Drag(area, {10, 5});
  EXPECT_FLOAT_EQ(camera->orbitX, yaw + 2) << "10 px x speed 10 x 0.02";
  EXPECT_FLOAT_EQ(camera->orbitY, 19);
  EXPECT_EQ(camera->currentSpeed, 0);

  harness.StepSeconds(4.9f);
  EXPECT_FLOAT_EQ(camera->orbitX, yaw + 2) << "held for 5 s after the drag";
  // 15.1 s have passed since the drag; less the 5 s hold that leaves 10.1 s x 0.25, about 2.5. Ten
  // more seconds would give slightly over 5, where the speed is capped.
  harness.StepSeconds(10.2f);
  EXPECT_NEAR(camera->currentSpeed, 2.5f, 0.05f) << "0.25 deg/s each second";
  harness.StepSeconds(10);
  EXPECT_EQ(camera->currentSpeed, 5);
}

// One turn is added or removed at most: -370 becomes -10, but -720 becomes only -360 and is then
// clamped to the minimum of 5.
TEST(ShowroomCameraClampTest, AnglesWrapOnceThenClamp) {
  const struct {
    float angle, min, max, expected;
  } cases[] = {{-370, -400, 400, -10}, {370, -400, 400, 10}, {50, 5, 35, 35}, {-720, 5, 35, 5}, {20, 5, 35, 20}};
  for (const auto& c : cases) EXPECT_EQ(LN_ShowroomCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

}  // namespace
