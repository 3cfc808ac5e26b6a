/*
 * Walks out of a race one step per frame: pause, then "Main Menu", or the results panel's button
 * after a crash. stage_ keeps the final press from being repeated while the race is torn down.
 */
#include "RaceExit.h"

#include "HeadlessPlayer.h"
#include "PauseButton.h"
#include "ResultsReport.h"
#include "engine/core/GameObject.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UIGameOverPanel.h"
#include "race/LN_UIOptionsHandler.h"

namespace {

// Frames a pause press may take to show the pause menu before it is pressed again.
constexpr int kPauseWait = 10;

}  // namespace

bool RaceExit::Update(HeadlessDriver* driver, const ResultsReport& results) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // A race that has no player yet is still there to leave, so only a missing race returns true.
  if (!race || !race->player) return !race;
  if (stage_ == Stage::Pressed) return false;
  if (race->player->crashed) {
    if (results.leavesAtOnce() || !results.presented()) return false;
    HeadlessPlayer::Press(results.panel()->content.get(), "Main Menu");
    stage_ = Stage::Pressed;
    return false;
  }
  if (!race->paused) {
    // The first press comes at once. After that, ten unpaused calls are waited out and the
    // eleventh presses again.
    if (driver && (stage_ == Stage::Start || ++waited_ > kPauseWait)) {
      PauseButton::Press(*driver);
      stage_ = Stage::Pausing;
      waited_ = 0;
    }
    return false;
  }
  auto* menu = engine::FindObjectOfType<LN_UIOptionsHandler>();
  if (menu && HeadlessPlayer::Press(menu->pausedButtons.get(), "Main Menu")) stage_ = Stage::Pressed;
  return false;
}
