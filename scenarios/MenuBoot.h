#pragma once

#include <filesystem>

#include "GameBoot.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/math/Random.h"
#include "menu/LN_MainMenuHandler.h"

namespace test {

/// Boots the game on `dataDir` to its main menu with the log silenced, as the program starts;
/// false when the menu never came.
inline bool BootToMainMenu(const std::filesystem::path& dataDir, float frame) {
  engine::ResetAll();
  engine::Random::InitState(5);
  engine::DataPaths::SetDataDir(dataDir.string());
  engine::Debug::SilenceSink();
  GameBoot::Boot();
  for (int i = 0; i < 6000 && !LN_MainMenuHandler::Instance(); ++i) engine::PlayerLoop::RunFrame(frame);
  return LN_MainMenuHandler::Instance() != nullptr;
}

}  // namespace test
