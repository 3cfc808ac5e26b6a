/*
 * Tests how a brain on the main camera takes over pose and lens from the live rig, and how that
 * rig is chosen among the enabled ones. The fixture builds the tagged camera with its brain, and
 * each test adds the rigs it needs. A harness step then runs one frame, after which the camera
 * shows what the brain applied. A small behaviour moves a rig in its late update, which makes the
 * order of that move and the brain's copy visible.
 */
#include "engine/render/CameraRigBrain.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::render::Camera;
using engine::render::CameraRig;
using engine::render::CameraRigBrain;

// A game camera: moves its rig in its own late update, as the driving camera does.
class RigMover : public engine::MonoBehaviour {
 public:
  Vector3 step{0, 0, 1};
  void LateUpdate() override { transform()->SetPosition(transform()->position() + step); }
};

class CameraRigBrainTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    go->AddComponent<CameraRigBrain>();
  }

  static CameraRig* Rig(const char* name, Vector3 at, int priority = 10) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* rig = go->AddComponent<CameraRig>();
    rig->priority = priority;
    return rig;
  }

  Camera* camera = nullptr;
};

TEST_F(CameraRigBrainTest, LiveRigIsTheHighestPriorityThenTheLastEnabled) {
  CameraRig* a = Rig("A", {});
  CameraRig* b = Rig("B", {});
  CameraRig* high = Rig("High", {}, 20);
  high->SetEnabled(false);
  // A and B both have priority 10; B was enabled last and wins the tie.
  EXPECT_EQ(CameraRig::Live(), b);
  b->SetEnabled(false);
  EXPECT_EQ(CameraRig::Live(), a);
  high->SetEnabled(true);
  EXPECT_EQ(CameraRig::Live(), high);
  // Enabled later but of lower priority: the higher one stays live.
  b->SetEnabled(true);
  EXPECT_EQ(CameraRig::Live(), high);
  // Deactivating the object takes its rig out of the choice just as disabling the component does.
  high->gameObject()->SetActive(false);
  EXPECT_EQ(CameraRig::Live(), b);
  // Destroyed at once and not at the end of a frame, so the choice has to be right with no step in
  // between.
  engine::Object::DestroyImmediate(b->gameObject());
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(CameraRig::Live(), nullptr);
}

TEST_F(CameraRigBrainTest, CameraTakesThePoseTheRigReachedThisFrameAndItsLens) {
  CameraRig* rig = Rig("Rig", {3, 2, 10});
  rig->transform()->SetRotation(Quaternion::Euler(10, 40, 0));
  rig->gameObject()->AddComponent<RigMover>();
  rig->lens.fieldOfView = 35;
  rig->lens.nearClipPlane = 0.5f;
  rig->lens.dutch = 30;
  rig->lens.orthographic = true;
  rig->lens.orthographicSize = 8;
  harness.Step();
  // Start z 10 plus one step of 1 gives 11. A camera at 10 would have copied the pose before the
  // rig's late update.
  const Vector3 afterMove{3, 2, 11};
  EXPECT_EQ(camera->transform()->position(), afterMove);
  // The dutch rolls the view about its own forward axis: forward is kept, up turns.
  const Quaternion expected = Quaternion::Euler(10, 40, 0) * Quaternion::Euler(0, 0, 30);
  // The dutch stands on the right of the product, so it acts in the rig's own axes; the other way
  // round it would turn about the world's z and change forward too.
  EXPECT_EQ(camera->transform()->rotation(), expected);
  EXPECT_EQ(camera->transform()->forward(), rig->transform()->forward());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
}

TEST_F(CameraRigBrainTest, RigOnAnObjectActivatedLaterTakesOverAndGivesBack) {
  CameraRig* driving = Rig("Driving", {0, 2, -5});
  driving->lens.fieldOfView = 60;
  CameraRig* drone = Rig("Drone", {20, 30, 40});
  drone->lens.fieldOfView = 90;
  drone->lens.dutch = -15;
  drone->gameObject()->SetActive(false);
  harness.Step();
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 2, -5));

  // Both rigs have the default priority of 10, so the drone takes over by being the last one
  // enabled.
  drone->gameObject()->SetActive(true);
  harness.Step();
  EXPECT_EQ(camera->transform()->position(), Vector3(20, 30, 40));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 90);

  drone->gameObject()->SetActive(false);
  harness.Step();
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 2, -5));
  // Identity also shows that the drone's dutch of -15 does not stay behind on the camera.
  EXPECT_EQ(camera->transform()->rotation(), Quaternion::identity());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraRigBrainTest, NoRigLeavesTheCameraWhereItIsAndFramesSearchNothing) {
  camera->transform()->SetPosition({1, 1, 1});
  harness.Step();
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 1, 1));

  Rig("Rig", {0, 0, 5})->gameObject()->AddComponent<RigMover>();
  harness.Step();
  // Counted after one frame with the rig in place, so a search made in that first frame does not
  // matter; the ten frames after it must add none.
  const std::uint64_t before = engine::SceneSearchCount();
  harness.StepFrames(10);
  EXPECT_EQ(engine::SceneSearchCount(), before);
  // Start z 5, plus 1 for the single step and 10 for the ten frames, gives 16.
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 16));
}

}  // namespace
