/*
 * Applies a car purchase to the local account before the backend has answered. Execute notes the
 * price, ownership and tuning it replaces, and Undo puts them back from those fields. Confirm
 * takes over the backend's balance on success and settles Completion either way.
 */
#include "backend/BuyCarCommand.h"

#include "account/CarManager.h"
#include "account/PlayerCars.h"
#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/Server.h"
#include "engine/math/Saturating.h"

void BuyCarCommand::Execute() {
  applied_ = false;
  auto entry = CarManager::Instance()->GetCarInfo(carID_);
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(carID_) : nullptr;
  if (!entry || !row) return;
  // The price is kept because Undo refunds this amount to the balance of that moment, so money
  // earned or spent in between survives.
  moneyWasted_ = row->price;
  oldOwned_ = entry->isOwned;
  oldTuning_ = entry->tuningJSON;
  PlayerManager* player = PlayerManager::Instance();
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), -moneyWasted_));
  CarManager::Instance()->UpdateCarInfo(carID_, true, "{}");
  applied_ = true;
}

void BuyCarCommand::Undo() {
  // Only what Execute changed: an entry that appeared since is left alone.
  if (!applied_) return;
  // Cleared first, so a second Undo cannot refund twice.
  applied_ = false;
  PlayerManager* player = PlayerManager::Instance();
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), moneyWasted_));
  CarManager::Instance()->UpdateCarInfo(carID_, oldOwned_, oldTuning_);
}

engine::AsyncTask<RequestResponse> BuyCarCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().BuyCar(carID_);
}

void BuyCarCommand::Confirm(bool success, std::string response) {
  if (success) CommandAnswers::MatchBalance(response);
  Completion().TrySetResult(success);
}
