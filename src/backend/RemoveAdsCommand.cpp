/*
 * Applies the ads purchase to the local player first and settles it with the backend afterwards.
 * Execute must run before Undo, which restores the balance and flag saved there.
 */
#include "backend/RemoveAdsCommand.h"

#include <limits>

#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/Server.h"
#include "engine/math/Saturating.h"

void RemoveAdsCommand::Execute() {
  PlayerManager* player = PlayerManager::Instance();
  oldMoney_ = player->Money();
  oldAdsRemoved_ = player->IsAdsRemoved();
  // -cost would overflow for the smallest int.
  int charge = cost_ == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -cost_;
  player->UpdateMoney(engine::SaturatingAdd(oldMoney_, charge));
  player->UpdateAdsRemoved(true);
}

void RemoveAdsCommand::Undo() {
  PlayerManager* player = PlayerManager::Instance();
  // Writing the saved balance back, instead of adding the cost, is exact even when the charge was
  // saturated.
  player->UpdateMoney(oldMoney_);
  player->UpdateAdsRemoved(oldAdsRemoved_);
}

engine::AsyncTask<RequestResponse> RemoveAdsCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().RemoveAds(cost_);
}

void RemoveAdsCommand::Confirm(bool success, std::string response) {
  if (success) CommandAnswers::SetBalance(response);
  // Completes on failure as well, so a waiter gets its result either way.
  Completion().TrySetResult(success);
}
