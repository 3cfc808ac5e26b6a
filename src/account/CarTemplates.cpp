/*
 * Fills the engine's asset catalogue with a single-player and a networked template for each
 * catalogue car, and defines how such a car is put together. Path lookups and changes call
 * EnsureFilled first, so they work on the filled catalogue once the car table has loaded. Make
 * only packs a recipe; components are added when that recipe runs on a root object. Networked
 * paths also go to the network pool, whose entry looks the template up again for each build.
 */
#include "account/CarTemplates.h"

#include "account/CarRig.h"
#include "account/CarSetup.h"
#include "account/CarTemplateInfo.h"
#include "community/Kinemo_NetplayNickname.h"
#include "engine/core/Reset.h"
#include "engine/core/GameObject.h"
#include "engine/data/Addressables.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/ui/Text.h"
#include "sync/CarNetplaySync.h"
#include "sync/RespawnCollision.h"
#include "tuning/CarTuningKit.h"

namespace {

bool filled = false;
// After a reset the next call walks the car table again; paths that are still registered are
// skipped by the Contains check.
const bool registered = engine::OnReset([] { filled = false; });

// The catalogue's templates go into the engine's catalogue on first use; templates registered
// before the car table loaded stay.
void EnsureFilled() {
  if (filled) return;
  auto catalogue = PlayerCars::Instance();
  if (!catalogue) return;  // try again once the catalogue loads
  filled = true;
  for (const auto& row : catalogue->cars) {
    for (bool netplay : {false, true}) {
      auto path = PlayerCars::JoinPath(netplay ? catalogue->vehicleFolderNetplay : catalogue->vehicleFolder,
                                       row.playerCar);
      if (!engine::Addressables::Contains(path)) engine::Addressables::Register(path, CarTemplates::Make(row, netplay));
      // A room builds every player's car by this path, from whatever template is there then.
      if (netplay)
        engine::net::NetworkPrefabPool::Add({path, [path](engine::GameObject& root) {
                                               // With no template left under the path, nothing is
                                               // added to the root.
                                               if (engine::PrefabRef prefab = engine::Addressables::Load(path))
                                                 prefab->build(root);
                                             }});
    }
  }
}

// The nickname plate over a networked car: clear up to 60 m, gone by 150 m.
void FitNicknamePlate(engine::GameObject& root) {
  // One plate template, made on the first networked build and shared by all later ones.
  static const auto plate = std::make_shared<const engine::Prefab>(engine::Prefab{
      "Nickname Plate", [](engine::GameObject& text) { text.AddComponent<engine::Text>()->SetFontSize(36); }});
  auto* nickname = root.AddComponent<Kinemo_NetplayNickname>();
  nickname->_textTemplate = plate;
  // Halfway between the two distances, at 105 m, the curve gives 0.5.
  nickname->_textFadeCurve = engine::AnimationCurve::Linear(60, 1, 150, 0);
  nickname->position = {0, 2.2f, 0};
}

}  // namespace

void CarTemplates::Prepare() { EnsureFilled(); }

engine::PrefabRef CarTemplates::Load(std::string_view path) {
  EnsureFilled();
  return engine::Addressables::Load(path);
}

engine::AsyncTask<engine::PrefabRef> CarTemplates::LoadAsync(std::string path, engine::CancellationToken token) {
  // A token that is already cancelled ends the call before anything is filled or loaded.
  token.ThrowIfCancellationRequested();
  EnsureFilled();
  auto handle = engine::Addressables::LoadAssetAsync(std::move(path));
  // The callback holds its own copy of the handle, so a cancel can reach the load while the
  // coroutine is suspended below.
  auto cancel = token.Register([handle]() mutable { handle.Cancel(); });
  engine::PrefabRef prefab;
  try {
    prefab = co_await handle.Task();
  } catch (...) {
    // Each way out releases the handle once; the rethrow hands the failure or cancellation on to
    // the caller.
    handle.Release();
    throw;
  }
  handle.Release();
  co_return prefab;
}

void CarTemplates::Register(std::string path, engine::PrefabRef prefab) {
  // Filling first lets this template replace the catalogue's. If the car table has not loaded yet,
  // the later fill finds the path taken and leaves this template in place.
  EnsureFilled();
  engine::Addressables::Register(std::move(path), std::move(prefab));
}

void CarTemplates::Unregister(std::string_view path) {
  // Once the car table is loaded, filling first keeps a later first fill from bringing the removed
  // path back.
  EnsureFilled();
  engine::Addressables::Unregister(path);
}

// The recipe copies the two names instead of referring to the row, because it can run long after
// this call. The car's figures are looked up at each build, so they come from the table as it is
// then.
engine::PrefabRef CarTemplates::Make(const PlayerCars::Cars& row, bool netplay) {
  return std::make_shared<const engine::Prefab>(engine::Prefab{
      row.playerCar, [playerCar = row.playerCar, saveName = row.saveName, netplay](engine::GameObject& root) {
        if (netplay) root.AddComponent<engine::net::NetworkView>();
        CarRig::Build(root, CarSetups::For(playerCar));
        if (netplay) {
          auto* sync = root.AddComponent<CarNetplaySync>();
          sync->carController = root.GetComponent<engine::vehicle::VehicleController>();
          sync->rb = root.GetComponent<engine::Rigidbody>();
          // A teleported car passes through what it lands on for a while, on every client.
          root.AddComponent<RespawnCollision>()->_rb = root.GetComponent<engine::Rigidbody>();
        }
        CarTuningKit::Fit(root, saveName);
        CarRig::FitDetails(root, CarSetups::For(playerCar), netplay);
        auto* info = root.AddComponent<CarTemplateInfo>();
        info->playerCar = playerCar;
        info->saveName = saveName;
        info->netplay = netplay;
        if (netplay) FitNicknamePlate(root);
      }});
}
