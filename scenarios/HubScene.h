#pragma once

#include <string>
#include <vector>

#include "account/PlayerCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/net/NetworkView.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "online/LN_NetplayHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/TestCar.h"

namespace hubtest {

/// A scene object carrying a view of that id (set before it wakes, as scene data would).
template <class T = engine::net::NetworkView>
T* WithView(const std::string& name, int viewId, const std::function<void(engine::GameObject&)>& more = {}) {
  return engine::InstantiateAs<T>(engine::Prefab{name, [&](engine::GameObject& root) {
                                                   root.AddComponent<engine::net::NetworkView>()->viewId = viewId;
                                                   if (more) more(root);
                                                 }});
}

/// The calls of that method that reached a scripted peer on the hub's view, in arrival order.
inline std::vector<engine::net::ScriptedPeer::Call> HubCalls(const engine::net::ScriptedPeer& peer,
                                                            const std::string& method) {
  std::vector<engine::net::ScriptedPeer::Call> found;
  for (const auto& call : peer.calls())
    if (call.method == method && call.viewId == LN_NetplayHandler::SceneViewId) found.push_back(call);
  return found;
}

/// The kept hub as the main menu leaves it: its own scene view, made the Instance.
inline LN_NetplayHandler* MakeHub() {
  auto* view = WithView("LN_NetplayHandler", LN_NetplayHandler::SceneViewId,
                        [](engine::GameObject& root) { root.AddComponent<LN_NetplayHandler>(); });
  auto* hub = view->GetComponent<LN_NetplayHandler>();
  hub->SetInstance();
  return hub;
}

/// A race controller that never runs its own start, on a long road, with the player's catalogue
/// car spawned at `at` and counting distance and score from the first frame.
struct QuietRace {
  LN_GamePlayHandler* race = nullptr;
  LN_PlayerHandler* run = nullptr;

  explicit QuietRace(engine::Vector3 at = {1.9f, 0, 7000}) {
    test::MakeRoad(20000, 400);
    auto* go = engine::GameObject::Create("GamePlay Handler");
    race = go->AddComponent<LN_GamePlayHandler>();
    race->SetEnabled(false);
    race->gameStarted = true;
    engine::PrefabRef prefab = PlayerCars::Instance()->LoadCar(0, false);
    auto* car = engine::vehicle::VehicleApi::SpawnVexa(*prefab, at, engine::Quaternion::identity(), true, false, true);
    run = car->GetComponent<LN_PlayerHandler>();
    run->startTime = 0;
    run->startTimeDistance = 0;
    race->player = run;
  }
};

}  // namespace hubtest
