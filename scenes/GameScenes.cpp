#include "GameScenes.h"

#include "core/SceneManager.h"

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kStartSceneName, [](engine::Scene) {});
  engine::SceneManager::RegisterScene(kMainMenuSceneName, [](engine::Scene) {});
  engine::SceneManager::SetBuildList({kStartSceneName, kMainMenuSceneName});
}
