/*
 * Builds the cars and cameras that the camera tests share. Mounts and the camera rig are child
 * objects, put in place before the test links camera and car with SetTarget.
 */
#pragma once

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// There is no SetUp here. Each call builds new objects, so a test can hold several cars or cameras
// at once.
class CameraTest : public test::EngineTest {
 protected:
  /// A car (its physics left out) with the mounts asked for.
  engine::vehicle::VehicleController* Car(bool hood, bool wheel) {
    auto* go = GameObject::Create("Car");
    // Away from the origin, local and world positions differ, so mixing them up shows in the
    // results.
    go->transform()->SetPosition(Vector3(3, 0, 900));
    auto* car = go->AddComponent<engine::vehicle::VehicleController>();
    car->SetEnabled(false);
    if (hood) Mount<Kinemo_HoodCamera>(go, "Hood");
    if (wheel) Mount<engine::vehicle::VehicleWheelCamera>(go, "Wheel");
    return car;
  }
  template <class T>
  static void Mount(GameObject* car, const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(car->transform(), false);
    // Local to the car: for a car at (3, 0, 900) the mount is at (3, 1, 900.5).
    go->transform()->SetLocalPosition(Vector3(0, 1, 0.5f));
    go->AddComponent<T>();
  }
  Kinemo_Camera* Camera() {
    auto* go = GameObject::Create("Camera");
    // The rig child must exist before Kinemo_Camera is added, so that it is there when the
    // component starts up.
    GameObject::Create("Rig")->transform()->SetParent(go->transform(), false);
    go->transform()->GetChild(0)->gameObject()->AddComponent<engine::render::CameraRig>();
    return go->AddComponent<Kinemo_Camera>();
  }
};

}  // namespace
