/*
 * Loads the car catalogue once, shares it, and turns a car index into a template path and then a
 * loaded template. The synchronous and asynchronous loaders both build the path through
 * GetCarPath, whose bounds check is in Row.
 */
#include "account/PlayerCars.h"

#include "account/CarTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/Resources.h"

namespace {

constexpr engine::LogCategory kLog{"PlayerCars"};

// A function-local static is built on first use, so the cache is ready whatever order static
// objects are initialised in.
std::shared_ptr<const PlayerCars>& Cached() {
  static std::shared_ptr<const PlayerCars> cached;
  return cached;
}

// The variable exists only to register the reset at start-up. The reset drops the cache's own
// reference; callers holding the shared pointer keep their catalogue.
const bool registered = engine::OnReset([] { Cached().reset(); });

engine::AsyncTask<engine::PrefabRef> Nothing() { co_return nullptr; }

// Path and token are taken by value so the coroutine owns them while it is suspended.
engine::AsyncTask<engine::PrefabRef> LoadTemplate(std::string path, engine::CancellationToken token) {
  engine::PrefabRef prefab = co_await CarTemplates::LoadAsync(std::move(path), std::move(token));
  // Anything at the path that cannot build a car counts as missing.
  if (!prefab || !*prefab) co_return nullptr;
  co_return prefab;
}

}  // namespace

std::shared_ptr<const PlayerCars> PlayerCars::Instance() {
  auto& cached = Cached();
  if (!cached) {
    cached = engine::Resources::Load<PlayerCars>("PlayerCars");
    if (!cached) kLog.Error("The car catalogue \"PlayerCars\" could not be loaded.");
  }
  return cached;
}

const PlayerCars::Cars* PlayerCars::Row(int index) const {
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= Count()) return nullptr;
  return &cars[static_cast<size_t>(index)];
}

int PlayerCars::IndexOf(std::string_view playerCar) const {
  for (int i = 0; i < Count(); ++i) {
    if (cars[static_cast<size_t>(i)].playerCar == playerCar) return i;
  }
  return -1;
}

std::string PlayerCars::JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "Cars" and "Cars/" both give "Cars/Van" for the name "Van"; an empty folder gives "Van"
  // without a leading slash.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::optional<std::string> PlayerCars::GetCarPath(int index, bool netplay) const {
  const Cars* row = Row(index);
  if (!row) return std::nullopt;
  return JoinPath(netplay ? vehicleFolderNetplay : vehicleFolder, row->playerCar);
}

std::optional<std::string> PlayerCars::GetCarPathNetplay(int index) const { return GetCarPath(index, true); }

engine::PrefabRef PlayerCars::LoadCar(int index, bool netplay) const {
  auto path = GetCarPath(index, netplay);
  if (!path) return nullptr;
  engine::PrefabRef prefab = CarTemplates::Load(*path);
  if (!prefab || !*prefab) return nullptr;
  return prefab;
}

engine::AsyncTask<engine::PrefabRef> PlayerCars::LoadCarAsync(int index, bool netplay,
                                                              engine::CancellationToken token) const {
  // The path is taken now, so the task does not depend on this asset staying loaded.
  auto path = GetCarPath(index, netplay);
  if (!path) return Nothing();
  return LoadTemplate(std::move(*path), std::move(token));
}
