/*
 * Polls one run from menu to menu: it starts the map, notes that the race began, and in free roam
 * adds up driving time until the exit takes over.
 */
#include "MapRequest.h"

#include <cstdio>

#include "MenuState.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

namespace {

// Game seconds of free roam before the driver calls it a run.
constexpr double kLongestFreeRoam = 900;

}  // namespace

void MapRequest::BeforeFrame(float seconds) {
  if (done_) return;
  start_.Begin();
  start_.Update();
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (race && race->player && race->gameStarted) {
    raced_ = true;
    if (race->mode == LN_GamePlayHandler::Mode::Freeroam && !leaving_ && (driven_ += seconds) >= kLongestFreeRoam) {
      std::printf("Free roam has no end: after %.0f s the player leaves for the main menu.\n", kLongestFreeRoam);
      leaving_ = true;
    }
  }
  if (leaving_) exit_.Update(&start_.driver(), results_);
  // The menu is also up before the run, so a race must have been seen first.
  done_ = raced_ && !race && MenuState::InMenu();
}
