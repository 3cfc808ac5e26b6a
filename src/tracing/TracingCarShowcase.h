#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationTokenSource.h"

class ChromeDetail;
class RainObject;
class LN_PlayerHandler;

/// A recording-run tool: puts the visual parts of every catalogue car at the player's car (both
/// chrome variants of each chrome part, every tyre and rim once), so their shaders are drawn.
/// Started only when asked; follows the race's player spawns and scene changes.
class TracingCarShowcase {
 public:
  using Twins = std::map<const engine::render::Renderer*, std::vector<engine::render::Renderer*>>;

  static bool Enabled();
  /// A change refreshes the showcase.
  static void SetEnabled(bool enabled);
  /// "{0} / {1} cars" while building and after; none when cleared.
  static const std::optional<std::string>& Status();
  static bool IsStarted();
  /// The object holding the showcase, under the player car; null when none.
  static engine::Transform* Container();

  /// A second Start or Stop in a row does nothing.
  static void Start();
  static void Stop();
  static void OnPlayerSpawned(LN_PlayerHandler* player);
  static void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);
  static void Refresh();
  static void Clear();

  /// Builds one car's visual under the container; false (and a warning) when it has no wheel tuner.
  static bool BuildCar(const engine::Prefab& carModel, engine::Transform& staging, engine::Transform& container,
                       RainObject* playerRain, bool& wheelsPlaced);
  /// The child of `root` that holds `descendant`; null when it is not under root.
  static engine::Transform* TopLevelChild(engine::Transform& root, engine::Transform* descendant);
  /// Silences a showcase car's rain part and ties its wetness to the player's rain cover.
  static void PrepareRain(engine::GameObject& carRain, RainObject& rain, RainObject* playerRain, const Twins& twins);
  static void SpawnAllWheels(engine::Transform& mount);
  static void AddChromeTwins(ChromeDetail& detail, Twins& twins);
  static void AddTwin(engine::render::Renderer& renderer, int index, const engine::render::MaterialRef& current,
                      const engine::render::MaterialRef& alternative, Twins& twins);
  /// Removes every script and every component that does not draw, in at most four sweeps.
  static void Strip(engine::GameObject& root);
  /// Transforms, mesh filters, renderers and level-of-detail groups.
  static bool IsVisual(const engine::Component& component);

 private:
  static engine::AsyncTask<void> SpawnAll(engine::Ref<LN_PlayerHandler> player);
};
