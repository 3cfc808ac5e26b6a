/*
 * Keeps the fixed table of race scene layouts and registers a scene builder with the SceneManager
 * for each map of the "Map List" that has a layout. Register finds the layout by the map's
 * reference name, puts the map's mode into its copy and hands that copy to the builder.
 */
#include "RaceScenes.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "race/MapList.h"

namespace {

using Light = LN_GamePlayHandler::DayOrNight;

// Four lanes of 3.5 m; in two-way maps the two left ones carry the oncoming traffic.
const std::vector<float> kFourLanes{-5.25f, -1.75f, 1.75f, 5.25f};

}  // namespace

const std::vector<RaceSceneLayout>& RaceScenes::Layouts() {
  // Each row's road templates add up to 250 m, as in 150 + 100, so four rounds fill 1000 m and
  // eight copies make 2000 m.
  static const std::vector<RaceSceneLayout> layouts{
      {"Night Highway", Light::Night, {150, 100}, 8, kFourLanes},
      {"Coast Road", Light::Day, {125, 125}, 8, kFourLanes},
      {"Desert Sprint", Light::Day, {200, 50}, 8, kFourLanes},
      {"Bomb Run", Light::Night, {100, 150}, 8, kFourLanes},
      {"Open Roads", Light::Day, {250}, 8, kFourLanes},
  };
  return layouts;
}

std::optional<RaceSceneLayout> RaceScenes::Find(std::string_view name) {
  for (const auto& layout : Layouts())
    if (layout.name == name) return layout;
  return std::nullopt;
}

std::vector<std::string> RaceScenes::Register() {
  std::vector<std::string> names;
  auto maps = MapList::Instance();
  if (!maps) {
    engine::Debug::LogError("[RaceScenes] No \"Map List\": no race scene is registered.");
    return names;
  }
  for (const auto& map : maps->maps) {
    auto layout = Find(map.referenceName);
    if (!layout) {
      engine::Debug::LogError("[RaceScenes] The map \"" + map.referenceName + "\" has no scene; it is left out.");
      continue;
    }
    // The map table says which mode a map is driven in.
    layout->mode = static_cast<LN_GamePlayHandler::Mode>(map.mode);
    // The builder owns its copy, so the scene can load long after this loop has ended.
    engine::SceneManager::RegisterScene(map.referenceName, [layout = *layout](engine::Scene) { BuildRaceScene(layout); });
    names.push_back(map.referenceName);
  }
  return names;
}
