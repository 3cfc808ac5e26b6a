#include "account/CarTemplates.h"

#include "engine/core/Reset.h"
#include "engine/core/GameObject.h"
#include "engine/data/Addressables.h"
#include "engine/net/NetworkPrefabPool.h"

namespace {

bool filled = false;
const bool registered = engine::OnReset([] { filled = false; });
// Wiring rather than state: set once by the scene builders, kept across resets.
CarTemplates::Maker maker = nullptr;

// The catalogue's templates go into the engine's catalogue on first use; templates registered
// before the car table loaded stay.
void EnsureFilled() {
  if (filled || !maker) return;
  auto catalogue = PlayerCars::Instance();
  if (!catalogue) return;  // try again once the catalogue loads
  filled = true;
  for (const auto& row : catalogue->cars) {
    for (bool netplay : {false, true}) {
      auto path = PlayerCars::JoinPath(netplay ? catalogue->vehicleFolderNetplay : catalogue->vehicleFolder,
                                       row.playerCar);
      if (!engine::Addressables::Contains(path)) engine::Addressables::Register(path, maker(row, netplay));
      // A room builds every player's car by this path, from whatever template is there then.
      if (netplay)
        engine::net::NetworkPrefabPool::Add({path, [path](engine::GameObject& root) {
                                               if (engine::PrefabRef prefab = engine::Addressables::Load(path))
                                                 prefab->build(root);
                                             }});
    }
  }
}

}  // namespace

void CarTemplates::Prepare() { EnsureFilled(); }

engine::PrefabRef CarTemplates::Load(std::string_view path) {
  EnsureFilled();
  return engine::Addressables::Load(path);
}

engine::AsyncTask<engine::PrefabRef> CarTemplates::LoadAsync(std::string path, engine::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  EnsureFilled();
  auto handle = engine::Addressables::LoadAssetAsync(std::move(path));
  auto cancel = token.Register([handle]() mutable { handle.Cancel(); });
  engine::PrefabRef prefab;
  try {
    prefab = co_await handle.Task();
  } catch (...) {
    handle.Release();
    throw;
  }
  handle.Release();
  co_return prefab;
}

void CarTemplates::Register(std::string path, engine::PrefabRef prefab) {
  EnsureFilled();
  engine::Addressables::Register(std::move(path), std::move(prefab));
}

void CarTemplates::Unregister(std::string_view path) {
  EnsureFilled();
  engine::Addressables::Unregister(path);
}

void CarTemplates::SetMaker(Maker made) { maker = made; }
