#include "GameScenes.h"

#include "LoadingScreenTemplate.h"
#include "MenuProgression.h"
#include "RaceScenes.h"
#include "StartScene.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kStartSceneName, [](engine::Scene) { BuildStartScene(); });
  // The rest of the main menu arrives with the menu; the loading screen it starts races through
  // lives here already and is kept from then on.
  engine::SceneManager::RegisterScene(kMainMenuSceneName, [](engine::Scene) {
    engine::Instantiate(LoadingScreenTemplate())->SetName("Loading Screen");
    BuildMenuProgression();
  });
  std::vector<std::string> buildList{kStartSceneName, kMainMenuSceneName};
  for (std::string& map : RaceScenes::Register()) buildList.push_back(std::move(map));
  engine::SceneManager::SetBuildList(std::move(buildList));
}
