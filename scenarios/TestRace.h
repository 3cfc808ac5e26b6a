#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/TestCar.h"

namespace racetest {

using Mode = LN_GamePlayHandler::Mode;

/// A race scene: a long flat road, a spawn point and the race controller, no traffic. The
/// controller spawns catalogue car `SelectedPlayerCarIndex` (default 0) in the first frame.
inline LN_GamePlayHandler* MakeRace(Mode mode, engine::Vector3 spawnAt = {0, 0, 0}) {
  test::MakeRoad(20000, 400);
  auto* spawn = engine::GameObject::Create("Spawn Location")->transform();
  spawn->SetPosition(spawnAt);
  auto* go = engine::GameObject::Create("GamePlay Handler");
  go->SetActive(false);
  auto* race = go->AddComponent<LN_GamePlayHandler>();
  race->mode = mode;
  race->spawnLocation = spawn;
  go->SetActive(true);
  return race;
}

/// A body on the traffic layer standing still (kinematic), or gliding at `speed` m/s along z.
inline engine::Rigidbody* TrafficBox(engine::Vector3 at, float speed = 0, bool kinematic = true) {
  auto* go = engine::GameObject::Create("Traffic Box");
  go->SetLayer(9);
  go->transform()->SetPosition(at);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(kinematic);
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, speed});
  go->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.4f, 4.2f});
  return body;
}

/// Records the engine messages "Teleport" its object receives.
class MessageProbe : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  void Awake() override {
    OnMessage("Teleport", [this] {
      if (seen) seen->push_back("Teleport");
    });
  }
};

/// Names of the race events in the order they were raised.
struct EventLog {
  std::vector<std::string> names;
  std::vector<int> ids;

  void Listen() {
    ids.push_back(LN_GamePlayHandler::OnCountDownStarted.AddHandler([this] { names.push_back("countdown"); }));
    ids.push_back(LN_GamePlayHandler::OnRaceStarted.AddHandler([this] { names.push_back("started"); }));
    ids.push_back(LN_GamePlayHandler::OnPlayerSpawned.AddHandler([this](LN_PlayerHandler*) { names.push_back("spawned"); }));
    ids.push_back(LN_GamePlayHandler::OnPlayerDied.AddHandler(
        [this](LN_PlayerHandler*, const std::array<int, 4>&) { names.push_back("died"); }));
    ids.push_back(LN_GamePlayHandler::OnPaused.AddHandler([this] { names.push_back("paused"); }));
    ids.push_back(LN_GamePlayHandler::OnResumed.AddHandler([this] { names.push_back("resumed"); }));
  }
};

}  // namespace racetest
