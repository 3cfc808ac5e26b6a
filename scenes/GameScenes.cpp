/*
 * Gives the engine a builder for the start scene and one for the main menu, then joins their names
 * with the race maps' into the build list.
 */
#include "GameScenes.h"

#include "LoadingScreenTemplate.h"
#include "MainMenuScene.h"
#include "MenuProgression.h"
#include "PlayerCarTemplates.h"
#include "RaceScenes.h"
#include "StartScene.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes() {
  PlayerCarTemplates::Install();
  engine::SceneManager::RegisterScene(kStartSceneName, [](engine::Scene) { BuildStartScene(); });
  // The loading screen the menu starts races through is kept from then on.
  engine::SceneManager::RegisterScene(kMainMenuSceneName, [](engine::Scene) {
    engine::Instantiate(LoadingScreenTemplate())->SetName("Loading Screen");
    BuildMenuProgression();
    BuildMainMenuScene();
  });
  // Position is the build index: start 0, main menu 1, race maps from 2 in the order Register
  // returns them.
  std::vector<std::string> buildList{kStartSceneName, kMainMenuSceneName};
  for (std::string& map : RaceScenes::Register()) buildList.push_back(std::move(map));
  engine::SceneManager::SetBuildList(std::move(buildList));
}
