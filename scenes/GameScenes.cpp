#include "GameScenes.h"

#include "StartScene.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kStartSceneName, [](engine::Scene) { BuildStartScene(); });
  // The main menu's content arrives with the menu; for now it is an empty scene.
  engine::SceneManager::RegisterScene(kMainMenuSceneName, [](engine::Scene) {});
  engine::SceneManager::SetBuildList({kStartSceneName, kMainMenuSceneName});
}
