/*
 * Charges the price and shows a provisional plate at once, then lets the backend's answer replace
 * both. charged_ carries the amount from Execute to Undo.
 */
#include "backend/SpinPlateCommand.h"

#include "account/PlateGenerators.h"
#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/DummyPlates.h"
#include "backend/Server.h"
#include "engine/math/Saturating.h"

void SpinPlateCommand::Execute() {
  charged_ = DummyPlates::cost;
  PlayerManager* player = PlayerManager::Instance();
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), -charged_));
  plateText_ = PlateGenerators::Generate(plateType_);
}

void SpinPlateCommand::Undo() {
  PlayerManager* player = PlayerManager::Instance();
  // Adds to the current balance, so other changes since Execute survive: at a price of 200, 1000
  // becomes 800, a gain of 50 makes 850, and Undo gives 1050.
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), charged_));
  // Cleared so that a second Undo gives nothing back.
  charged_ = 0;
  plateText_.clear();
}

engine::AsyncTask<RequestResponse> SpinPlateCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().SpinPlate(carID_, plateType_, region_);
}

void SpinPlateCommand::Confirm(bool success, std::string response) {
  if (success) {
    if (auto answer = CommandAnswers::Parse<SpinPlateResponse>(response)) {
      plateText_ = answer->plateText;
      PlayerManager* player = PlayerManager::Instance();
      if (player->Money() != answer->newMoney) player->UpdateMoney(answer->newMoney);
    }
  }
  Completion().TrySetResult(success);
}
