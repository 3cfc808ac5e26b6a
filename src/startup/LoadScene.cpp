/*
 * Loads the configured scene from Start or from a direct call.
 */
#include "startup/LoadScene.h"

#include "engine/core/SceneManager.h"

void LoadScene::Start() {
  if (_onStart) Load();
}

void LoadScene::Load() { engine::SceneManager::LoadScene(_sceneName); }
