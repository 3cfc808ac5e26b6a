/*
 * Credits the ad reward locally before the backend is asked, and on success hands the answer over
 * so the balance can be matched to it.
 */
#include "backend/AdRewardCommand.h"

#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/Server.h"
#include "engine/math/Saturating.h"

void AdRewardCommand::Execute() {
  moneyAdded_ = PlayerManager::AdRewardAmount;
  PlayerManager* player = PlayerManager::Instance();
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), moneyAdded_));
}

void AdRewardCommand::Undo() {
  PlayerManager* player = PlayerManager::Instance();
  player->UpdateMoney(engine::SaturatingAdd(player->Money(), -moneyAdded_));
}

engine::AsyncTask<RequestResponse> AdRewardCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().AdReward();
}

// A refusal leaves the money alone here, because the queue runs Undo itself after this call.
void AdRewardCommand::Confirm(bool success, std::string response) {
  if (success) CommandAnswers::MatchBalance(response);
  Completion().TrySetResult(success);
}
