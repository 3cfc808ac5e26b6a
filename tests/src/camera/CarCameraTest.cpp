/*
 * Checks the race camera before, during and after a player's run: the opening drift, the cycle of
 * top, chase and hood views, the crash view, the smoothing and the speed shake. The fixture builds
 * a rig with the lens as its child, and Spawn hands a car to the camera through the same event the
 * race raises. Hold then passes time with the car pinned, so the expected positions can be written
 * as plain offsets from it.
 */
#include "camera/LN_CarCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "camera/Kinemo_HoodCamera.h"
#include "camera/LN_CarCameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "input/VehicleInputManager.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CarCameraTest : public test::EngineTest {
 protected:
  // The rig and the lens are separate objects: the camera component moves the parent while the
  // shake shifts the lens in the parent's space, so the two motions add up without overwriting
  // each other. The lens is in place under the rig before the camera component is added.
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = GameObject::Create("Car Camera");
    auto* lens = GameObject::Create("Lens");
    lens->transform()->SetParent(go->transform(), false);
    lensCamera = lens->AddComponent<engine::render::Camera>();
    shake = lens->AddComponent<LN_CarCameraShake>();
    camera = go->AddComponent<LN_CarCamera>();
    mirrors = GameObject::Create("Mirrors");
  }
  /// A player car at z = 100 moving at `velocity` without falling; a hood mount when asked.
  LN_PlayerHandler* Spawn(bool hood, const Vector3& velocity = Vector3::zero()) {
    // The player component is switched off before the event goes out, so its own updates do not
    // drive the car. The camera learns of the car from OnPlayerSpawned, so it must exist before
    // this is called, which SetUp ensures.
    auto* go = GameObject::Create("Player");
    go->transform()->SetPosition(Vector3(1, 0, 100));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    if (hood) {
      auto* mount = GameObject::Create("Hood");
      mount->transform()->SetParent(go->transform(), false);
      mount->transform()->SetLocalPosition(Vector3(0, 1.2f, 0.4f));
      mount->AddComponent<Kinemo_HoodCamera>();
    }
    auto* player = go->AddComponent<LN_PlayerHandler>();
    player->SetEnabled(false);
    LN_GamePlayHandler::OnPlayerSpawned.Raise(player);
    return player;
  }
  /// Keeps the car where it is for `seconds`.
  void Hold(LN_PlayerHandler* player, float seconds) {
    // Passing 1.0f / 60 gives exactly one step: t starts at 0, and after one addition it equals
    // the limit. Tests that check frame by frame rely on this.
    const Vector3 at = player->transform()->position();
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      player->transform()->SetPosition(at);
      harness.Step();
    }
  }

  LN_CarCamera* camera = nullptr;
  LN_CarCameraShake* shake = nullptr;
  engine::render::Camera* lensCamera = nullptr;
  GameObject* mirrors = nullptr;
};

TEST_F(CarCameraTest, DriftsForwardUntilTheRaceSettlesThenFollowsTheCycle) {
  harness.Step();
  // Start point of the drift, before there is a player. One second later z is about 58, so it
  // moves some 3 units a second.
  EXPECT_EQ(camera->transform()->position(), Vector3(2, 1, 55));
  LN_PlayerHandler* player = Spawn(true);
  harness.StepSeconds(1);
  EXPECT_NEAR(camera->transform()->position().z, 58, 0.1f);

  struct Case {
    LN_CarCamera::CameraMode mode;
    float fov;
    bool mirrors;
  };
  const Case cases[] = {{LN_CarCamera::Top, 48, false}, {LN_CarCamera::TPS, 55, false},
                        {LN_CarCamera::FPS, 65, true}, {LN_CarCamera::Top, 48, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The first case is checked without a change, since Top is the starting view. The fourth comes
    // after the third change and proves that the cycle wraps round.
    if (i > 0) VehicleInputManager::OnChangedCamera.Raise();
    Hold(player, 3.5f);
    EXPECT_EQ(camera->cameraMode, cases[i].mode);
    EXPECT_FLOAT_EQ(camera->targetFieldOfView, cases[i].fov);
    // The lens eases towards the target field of view, so it gets 3.5 seconds and a small
    // tolerance, while the target itself is exact.
    EXPECT_NEAR(lensCamera->fieldOfView, cases[i].fov, 0.02f);
    EXPECT_EQ(mirrors->activeSelf(), cases[i].mirrors);
  }
}

TEST_F(CarCameraTest, ChaseAndHoodViewsSitWhereTheCarIs) {
  LN_PlayerHandler* player = Spawn(true);
  camera->ChangeCamera();
  Hold(player, 2);
  // The car is at (1, 0, 100), so the chase view sits about 2.83 up and 6.86 behind it, at z =
  // 93.14.
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 8.5f / 3, 100 - 12 / 1.75f));
  camera->ChangeCamera();
  Hold(player, 0.1f);
  // The mount's local (0, 1.2, 0.4) added to the car's position: the hood view sits right on the
  // mount.
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 1.2f, 100.4f));
}

TEST_F(CarCameraTest, CarWithoutHoodMountNeverStaysInTheHoodView) {
  LN_PlayerHandler* player = Spawn(false);
  Hold(player, 2);
  // Two changes lead from Top past the chase view to the hood. The mode is FPS for one frame; the
  // next finds no mount and returns to the start of the cycle, with the switch count back at 0.
  camera->ChangeCamera();
  camera->ChangeCamera();
  Hold(player, 1.0f / 60);
  EXPECT_EQ(camera->cameraMode, LN_CarCamera::FPS);
  Hold(player, 1.0f / 60);
  EXPECT_EQ(camera->cameraSwitchCount, 0);
  EXPECT_EQ(camera->cameraMode, LN_CarCamera::Top);
}

TEST_F(CarCameraTest, CrashViewWatchesTheWreckAndJumpsAheadWhenItIsFar) {
  LN_PlayerHandler* player = Spawn(true);
  Hold(player, 2);
  std::array<int, 4> results{};
  LN_GamePlayHandler::OnPlayerDied.Raise(player, results);
  // 31 behind the wreck is just over the 30 limit, so a single frame makes the camera jump to 20
  // ahead and 2 up. The sideways offset varies, so it gets a range instead of a value.
  camera->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, -31));
  Hold(player, 1.0f / 60);
  const Vector3 offset = camera->transform()->position() - player->transform()->position();
  EXPECT_FLOAT_EQ(offset.z, 20);
  EXPECT_FLOAT_EQ(offset.y, 2);
  EXPECT_LE(std::abs(offset.x), 2);
  // Within 30 m the view stays and narrows with the distance: 20 m gives 50 - 40 * 2/3.
  Hold(player, 5);
  EXPECT_NEAR(camera->targetFieldOfView, 50 - 40 * Vector3::Distance(camera->transform()->position(),
                                                                      player->transform()->position()) / 30,
              0.01f);
  // After the jump the camera is ahead of the car, so watching the wreck means looking back along
  // -z.
  EXPECT_GT(Vector3::Dot(camera->transform()->forward(), Vector3(0, 0, -1)), 0.9f);
}

TEST_F(CarCameraTest, SmoothApproachClosesOnTheTargetAndHoldsWhileStopped) {
  // A frame has to pass first so that there is a frame time to smooth over.
  harness.Step();
  const Vector3 past(0, 0, 0), pastTarget(0, 0, 10), target(0, 0, 11);
  // A rate of zero or NaN leaves the camera where it was, so a bad rate cannot put NaN into its
  // position.
  EXPECT_EQ(LN_CarCamera::SmoothApproach(past, pastTarget, target, 0), past);
  EXPECT_EQ(LN_CarCamera::SmoothApproach(past, pastTarget, target, std::nanf("")), past);
  const Vector3 slow = LN_CarCamera::SmoothApproach(past, pastTarget, target, 6);
  EXPECT_GT(slow.z, 0);
  EXPECT_LT(slow.z, 11);
  // A fast approach all but arrives, short by the target's own step over the rate.
  EXPECT_NEAR(LN_CarCamera::SmoothApproach(past, pastTarget, target, 6000).z, 11 - 1.0f / 100, 1e-3);
  // With time stopped the frame time is zero, and even a valid rate must not move the camera.
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(LN_CarCamera::SmoothApproach(past, pastTarget, target, 6), past);
}

TEST_F(CarCameraTest, ShakeGrowsWithSpeedAndRestsInTheHoodView) {
  LN_PlayerHandler* player = Spawn(true, Vector3(0, 0, 200));
  const Vector3 rest = shake->transform()->localPosition();
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    Hold(player, 1.0f / 60);
    // The offset changes from frame to frame, so the widest of 120 samples is kept; one sample
    // could fall near the rest position.
    widest = std::max(widest, (shake->transform()->localPosition() - rest).magnitude());
  }
  EXPECT_GT(widest, 0.01f);
  EXPECT_LE(widest, 0.1f + 1e-5f);
  camera->cameraMode = LN_CarCamera::FPS;
  // Mode and count are set as a pair, as two changes from Top would leave them. The shake must
  // then return exactly to rest, not just get smaller.
  camera->cameraSwitchCount = 2;
  camera->SetEnabled(false);  // keep the hood view the test put
  harness.Step();
  EXPECT_EQ(shake->transform()->localPosition(), rest);
}

}  // namespace
