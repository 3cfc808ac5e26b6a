#pragma once

#include <string>
#include <vector>

#include "drone/DroneController.h"
#include "drone/DroneGyroLook.h"
#include "drone/DroneHud.h"
#include "drone/DroneManager.h"
#include "drone/MovementInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigComposer.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace test {

/// A drone as a race scene holds it: the manager's object with HUD, input and gyroscope look,
/// the body with its rigid body and controller, the virtual camera on the body, the HUD canvas.
class DroneTest : public EngineTest {
 protected:
  using DroneManager = Corvane::Drone::DroneManager;
  using DroneController = Corvane::Drone::DroneController;

  void SetUp() override {
    EngineTest::SetUp();
    BuildRig();
  }

  /// A fresh drone, also after a Restart.
  void BuildRig() {
    hud = nullptr;
    input = nullptr;
    gyro = nullptr;
    body = engine::GameObject::Create("Drone");
    body->SetActive(false);
    rb = body->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    controller = body->AddComponent<DroneController>();
    controller->rb = rb;
    engine::GameObject* camera = engine::GameObject::Create("Drone Camera");
    camera->transform()->SetParent(body->transform(), false);
    rig = camera->AddComponent<engine::render::CameraRig>();
    composer = camera->AddComponent<engine::render::CameraRigComposer>();
    controller->virtualCamera = rig;
    canvasObject = engine::GameObject::Create("Drone Canvas");
    canvasObject->SetActive(false);
    canvas = canvasObject->AddComponent<engine::Canvas>();

    root = engine::GameObject::Create("Drone Manager");
    root->SetActive(false);
    manager = root->AddComponent<DroneManager>();
    manager->SetDrone(controller);
    manager->canvas = canvas;
    manager->virtualCamera = rig;
  }

  /// Adds the HUD, the movement input and the gyroscope look as the scene would, then wakes the object.
  void Wake(bool withHud = true, bool withGyro = false) {
    if (withHud) hud = root->AddComponent<Corvane::Drone::DroneHud>();
    input = root->AddComponent<Corvane::Drone::MovementInput>();
    input->_controller = controller;
    if (withGyro) gyro = root->AddComponent<Corvane::Drone::DroneGyroLook>();
    root->SetActive(true);
  }

  void Enter(const engine::Vector3& at = {}, const engine::Quaternion& rotation = engine::Quaternion::identity()) {
    DroneManager::Enable(at, rotation);
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::Rigidbody* rb = nullptr;
  DroneController* controller = nullptr;
  engine::render::CameraRig* rig = nullptr;
  engine::render::CameraRigComposer* composer = nullptr;
  engine::Canvas* canvas = nullptr;
  DroneManager* manager = nullptr;
  Corvane::Drone::DroneHud* hud = nullptr;
  Corvane::Drone::MovementInput* input = nullptr;
  Corvane::Drone::DroneGyroLook* gyro = nullptr;
};

}  // namespace test
