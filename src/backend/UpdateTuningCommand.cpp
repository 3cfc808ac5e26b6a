/*
 * Writes a car's new tuning into CarManager right away, keeps the old text for Undo, and sends the
 * new text to the server.
 */
#include "backend/UpdateTuningCommand.h"

#include "account/CarManager.h"
#include "backend/Server.h"

void UpdateTuningCommand::Execute() {
  CarManager* cars = CarManager::Instance();
  auto entry = cars->GetCarInfo(carID_);
  if (!entry) return;
  // Saved before the overwrite; afterwards the entry holds only the new text.
  oldTuning_ = entry->tuningJSON;
  cars->UpdateCarInfo(carID_, entry->isOwned, tuningJson_);
}

void UpdateTuningCommand::Undo() {
  CarManager* cars = CarManager::Instance();
  if (auto entry = cars->GetCarInfo(carID_)) cars->UpdateCarInfo(carID_, entry->isOwned, oldTuning_);
}

engine::AsyncTask<RequestResponse> UpdateTuningCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().UpdateTuning(carID_, tuningJson_);
}

void UpdateTuningCommand::Confirm(bool success, std::string /*response*/) { Completion().TrySetResult(success); }
