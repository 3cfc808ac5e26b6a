#pragma once

#include <string>

/// Name of the first scene of the build list.
inline const std::string kStartSceneName = "Start";
/// The main menu scene, build index 1.
inline const std::string kMainMenuSceneName = "DevivozUvudIdur";

/// Registers every scene builder and the build list with the engine, and the player cars' templates.
void RegisterGameScenes();
