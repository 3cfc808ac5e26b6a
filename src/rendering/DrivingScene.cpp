/*
 * Remembers the handles of marked scenes and checks the active, loaded scene against them; an
 * engine reset forgets them all.
 */
#include "rendering/DrivingScene.h"

#include <set>

#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"

namespace {

// Created on first call, so static initialisation order does not matter.
std::set<int>& Marked() {
  static std::set<int> handles;
  return handles;
}

const bool registered = engine::OnReset([] { Marked().clear(); });

}  // namespace

void DrivingScene::Mark(engine::Scene scene) {
  if (scene.IsValid()) Marked().insert(scene.handle);
}

bool DrivingScene::IsActive() {
  engine::Scene scene = engine::SceneManager::GetActiveScene();
  return scene.isLoaded() && Marked().count(scene.handle) > 0;
}
