#pragma once

#include <memory>
#include <vector>

#include "TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_GamePlayHandler.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficSliders.h"

namespace test {

/// Lane centres of a four-lane carriageway towards +z.
inline std::vector<float> OneWayLanes() { return {1.9f, 5.6f, 9.3f, 13.0f}; }
/// Two carriageways of three lanes, oncoming at negative x.
inline std::vector<float> TwoWayLanes() { return {-9.3f, -5.6f, -1.9f, 1.9f, 5.6f, 9.3f}; }

/// The race scene's pieces the traffic talks to: a main camera, the race controller in a mode
/// and a pool over the given lanes with the game's traffic models. The pool starts (reads the
/// settings and places its cars) on the next frame.
struct TrafficScene {
  engine::render::Camera* camera = nullptr;
  LN_GamePlayHandler* race = nullptr;
  LN_TrafficPooling* pool = nullptr;

  explicit TrafficScene(const std::vector<float>& lanes = OneWayLanes(),
                        LN_GamePlayHandler::Mode mode = LN_GamePlayHandler::Mode::OneWay,
                        std::shared_ptr<const LN_TrafficCarList> cars = TrafficCarTemplates::CarList()) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::render::Camera>();
    engine::vehicle::VehicleRegistry::GetOrCreate();
    race = engine::GameObject::Create("Race")->AddComponent<LN_GamePlayHandler>();
    race->mode = mode;
    // With the view the pool's online calls travel on, as the race scene has it.
    pool = engine::InstantiateAs<LN_TrafficPooling>(engine::Prefab{"Traffic", [](engine::GameObject& root) {
      root.AddComponent<engine::net::NetworkView>()->viewId = LN_TrafficPooling::SceneViewId;
      root.AddComponent<LN_TrafficPooling>();
    }});
    pool->trafficCarData = std::move(cars);
    auto* laneRoot = engine::GameObject::Create("Lanes");
    for (float x : lanes) {
      auto* lane = engine::GameObject::Create("Lane");
      lane->transform()->SetParent(laneRoot->transform(), false);
      lane->transform()->SetPosition({x, 0, 0});
      pool->lines.emplace_back(lane->transform());
    }
  }

  /// The live cars that are driving (active).
  std::vector<LN_TrafficCar*> DrivingCars() const {
    std::vector<LN_TrafficCar*> cars;
    for (auto& car : pool->_trafficCars)
      if (car && car->gameObject()->activeInHierarchy()) cars.push_back(car.get());
    return cars;
  }
};

/// Traffic settings of the next run, as the menu leaves them.
inline void SetRunTraffic(int amount, int speed, int aggression) {
  engine::PlayerPrefs::SetInt(TrafficSliders::AmountRunKey, amount);
  engine::PlayerPrefs::SetInt(TrafficSliders::SpeedRunKey, speed);
  engine::PlayerPrefs::SetInt(TrafficSliders::AgressionRunKey, aggression);
}

/// A stand-in player car: a body box on the player layer.
inline engine::Rigidbody* MakePlayerBox(const engine::Vector3& position, float mass = 1400) {
  auto* go = engine::GameObject::Create("Player");
  go->SetLayer(engine::LayerMask::NameToLayer("Kinemo_Vehicle"));
  go->transform()->SetPosition(position);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(mass);
  body->SetUseGravity(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 0.8f, 0});
  box->SetSize({1.8f, 1.3f, 4.4f});
  return body;
}

}  // namespace test
