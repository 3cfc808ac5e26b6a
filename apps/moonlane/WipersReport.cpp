/*
 * Compares the wiper mode with the last one shown after each frame and prints a line when they
 * differ, looking the wipers up again only when the player object changes.
 */
#include "WipersReport.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "weather/WiperAutoController.h"

void WipersReport::AfterFrame() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  LN_PlayerHandler* player = race ? race->player.get() : nullptr;
  if (player != player_.get()) {
    // A new car starts with its wipers parked.
    player_ = player;
    wipers_ = player ? player->GetComponentInChildren<WipersController>() : nullptr;
    // Wipers already running on the new car thus print below in this same frame; parked ones print
    // nothing.
    shown_ = WipersController::WiperMode::Off;
  }
  WipersController* wipers = wipers_.get();
  if (!wipers || wipers->CurrentMode() == shown_) return;
  shown_ = wipers->CurrentMode();
  const auto* automatic = player->GetComponentInChildren<WiperAutoController>();
  // Without an automatic controller the change still prints, with 0.00 as its rain.
  float rain = automatic ? automatic->GetCurrentRainAmount() : 0.0f;
  std::printf("%s\n", engine::Format("[Wipers] {0} at {1:F2} rain", WipersController::ModeName(shown_), rain).c_str());
}
