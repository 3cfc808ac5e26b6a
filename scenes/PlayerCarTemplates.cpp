/*
 * Turns a catalogue row into a prefab whose builder assembles the car when it runs. The rig comes
 * first, then the network parts, tuning, details and reflections, because later steps work on what
 * is already on the root. The netplay flag decides whether the network components and the nickname
 * plate are added.
 */
#include "PlayerCarTemplates.h"

#include <memory>

#include "CarReflectionRig.h"
#include "CarRig.h"
#include "account/CarSetup.h"
#include "account/CarTemplateInfo.h"
#include "account/CarTemplates.h"
#include "community/Kinemo_NetplayNickname.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "sync/CarNetplaySync.h"
#include "sync/RespawnCollision.h"
#include "tuning/CarTuningKit.h"

namespace {

// The nickname plate over a networked car: clear up to 60 m, gone by 150 m.
void FitNicknamePlate(engine::GameObject& root) {
  // Static, so one plate template is shared by every networked car.
  static const auto plate = std::make_shared<const engine::Prefab>(engine::Prefab{
      "Nickname Plate", [](engine::GameObject& text) { text.AddComponent<engine::Text>()->SetFontSize(36); }});
  auto* nickname = root.AddComponent<Kinemo_NetplayNickname>();
  nickname->_textTemplate = plate;
  // Linear between the two ends: at 105 m, halfway, the plate is at 0.5.
  nickname->_textFadeCurve = engine::AnimationCurve::Linear(60, 1, 150, 0);
  nickname->position = {0, 2.2f, 0};
}

}  // namespace

void PlayerCarTemplates::Install() { CarTemplates::SetMaker(&PlayerCarTemplates::Make); }

engine::PrefabRef PlayerCarTemplates::Make(const PlayerCars::Cars& row, bool netplay) {
  // The builder copies the row's two names, so the prefab stays usable after the row is gone.
  return std::make_shared<const engine::Prefab>(engine::Prefab{
      row.playerCar, [playerCar = row.playerCar, saveName = row.saveName, netplay](engine::GameObject& root) {
        if (netplay) root.AddComponent<engine::net::NetworkView>();
        CarRig::Build(root, CarSetups::For(playerCar));
        if (netplay) {
          auto* sync = root.AddComponent<CarNetplaySync>();
          // The controller and rigidbody are looked up on the root, so CarRig::Build must have run
          // before this.
          sync->carController = root.GetComponent<engine::vehicle::VehicleController>();
          sync->rb = root.GetComponent<engine::Rigidbody>();
          // A teleported car passes through what it lands on for a while, on every client.
          root.AddComponent<RespawnCollision>()->_rb = root.GetComponent<engine::Rigidbody>();
        }
        CarTuningKit::Fit(root, saveName);
        CarRig::FitDetails(root, CarSetups::For(playerCar), netplay);
        CarReflectionRig::Fit(root);
        auto* info = root.AddComponent<CarTemplateInfo>();
        info->playerCar = playerCar;
        info->saveName = saveName;
        info->netplay = netplay;
        if (netplay) FitNicknamePlate(root);
      }});
}
