#pragma once

#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

namespace bench {

// True while the race's player drives: started and not crashed. The race benchmarks time only these frames.
inline bool PlayerIsRacing() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return race && race->player && race->gameStarted && !race->player->crashed;
}

}  // namespace bench
