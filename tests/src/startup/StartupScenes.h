#pragma once

#include <string>

#include "engine/core/SceneManager.h"

namespace startuptest {

/// Registers an empty start scene and an empty next scene as the build list, in that order, so
/// a loader chain has somewhere to go.
inline void RegisterStartScenes(const std::string& next = "Menu") {
  engine::SceneManager::RegisterScene("Start", [](engine::Scene) {});
  engine::SceneManager::RegisterScene(next, [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"Start", next});
}

}  // namespace startuptest
