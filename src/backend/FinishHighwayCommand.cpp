/*
 * Pays a finished run locally, then sends the run's figures, not the sum, for the backend to
 * calculate itself. Confirm replaces the local balance on success and completes the action in both
 * cases.
 */
#include "backend/FinishHighwayCommand.h"

#include "account/Earnings.h"
#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/Server.h"
#include "engine/math/Saturating.h"

void FinishHighwayCommand::Execute() {
  PlayerManager* player = PlayerManager::Instance();
  oldMoney_ = player->Money();
  int earned = Earnings::FromRun(distance_, misses_, highSpeed_, factor_);
  player->UpdateMoney(engine::SaturatingAdd(oldMoney_, earned));
}

// Restores the remembered balance instead of subtracting the earnings, which also reverses a
// saturated addition exactly. Execute must have run first.
void FinishHighwayCommand::Undo() { PlayerManager::Instance()->UpdateMoney(oldMoney_); }

engine::AsyncTask<RequestResponse> FinishHighwayCommand::SendToServer() {
  FinishHighwayDto dto;
  dto.distance = distance_;
  dto.misses = misses_;
  dto.highSpeed = highSpeed_;
  dto.factor = factor_;
  co_return co_await Server::Instance().ApiClient().FinishHighway(dto);
}

void FinishHighwayCommand::Confirm(bool success, std::string response) {
  if (success) CommandAnswers::SetBalance(response);
  Completion().TrySetResult(success);
}
