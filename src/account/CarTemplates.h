#pragma once

#include <string>
#include <string_view>

#include "account/PlayerCars.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/core/Prefab.h"

/// The car templates by resource path. Every catalogue row has a single-player template under
/// "<vehicleFolder>/<playerCar>" and a networked one under "<vehicleFolderNetplay>/<playerCar>",
/// registered on first use; Register puts another template in place of one.
class CarTemplates {
 public:
  /// Registers the catalogue's templates, the networked ones also where a room builds cars from.
  static void Prepare();
  /// The template under the path; null when none.
  static engine::PrefabRef Load(std::string_view path);
  /// The same as the engine's asynchronous load: completes at the next frame's update, or ends
  /// cancelled (OperationCanceledException) as soon as the token is.
  static engine::AsyncTask<engine::PrefabRef> LoadAsync(std::string path, engine::CancellationToken token);

  /// Puts a template under the path (replacing what was there).
  static void Register(std::string path, engine::PrefabRef prefab);
  /// Removes the template under the path.
  static void Unregister(std::string_view path);

  /// Builds a catalogue row's template (single-player or networked).
  using Maker = engine::PrefabRef (*)(const PlayerCars::Cars& row, bool netplay);
  /// Sets who builds the catalogue's templates; the scene builders set it once and a reset keeps
  /// it. Until it is set no catalogue template is registered.
  static void SetMaker(Maker maker);
};
