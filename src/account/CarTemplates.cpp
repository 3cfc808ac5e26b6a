#include "account/CarTemplates.h"

#include <map>

#include "account/CarTemplateInfo.h"
#include "core/PlayerLoop.h"
#include "core/Reset.h"
#include "core/TaskCompletionSource.h"

namespace {

struct Registry {
  bool filled = false;
  std::map<std::string, engine::PrefabRef, std::less<>> templates;
};

Registry& State() {
  static Registry registry;
  return registry;
}

const bool registered = engine::OnReset([] { State() = Registry{}; });

std::map<std::string, engine::PrefabRef, std::less<>>& Templates() {
  auto& state = State();
  if (!state.filled) {
    auto catalogue = PlayerCars::Instance();
    if (!catalogue) return state.templates;  // try again once the catalogue loads
    state.filled = true;
    for (const auto& row : catalogue->cars) {
      // emplace: templates registered before the catalogue loaded stay.
      state.templates.emplace(PlayerCars::JoinPath(catalogue->vehicleFolder, row.playerCar),
                              CarTemplates::Make(row, false));
      state.templates.emplace(PlayerCars::JoinPath(catalogue->vehicleFolderNetplay, row.playerCar),
                              CarTemplates::Make(row, true));
    }
  }
  return state.templates;
}

}  // namespace

engine::PrefabRef CarTemplates::Load(std::string_view path) {
  auto& templates = Templates();
  auto it = templates.find(path);
  return it == templates.end() ? nullptr : it->second;
}

engine::AsyncTask<engine::PrefabRef> CarTemplates::LoadAsync(std::string path, engine::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  engine::TaskCompletionSource<engine::PrefabRef> loaded;
  engine::PlayerLoop::Enqueue(engine::LoopStage::Update,
                              [loaded, path = std::move(path)]() mutable { loaded.TrySetResult(Load(path)); });
  auto cancel = token.Register([loaded]() mutable { loaded.TrySetCanceled(); });
  co_return co_await loaded.Task();
}

void CarTemplates::Register(std::string path, engine::PrefabRef prefab) {
  Templates()[std::move(path)] = std::move(prefab);
}

void CarTemplates::Unregister(std::string_view path) {
  auto& templates = Templates();
  if (auto it = templates.find(path); it != templates.end()) templates.erase(it);
}

engine::PrefabRef CarTemplates::Make(const PlayerCars::Cars& row, bool netplay) {
  return std::make_shared<const engine::Prefab>(engine::Prefab{
      row.playerCar, [playerCar = row.playerCar, saveName = row.saveName, netplay](engine::GameObject& root) {
        auto* info = root.AddComponent<CarTemplateInfo>();
        info->playerCar = playerCar;
        info->saveName = saveName;
        info->netplay = netplay;
      }});
}
