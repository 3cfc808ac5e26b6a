#pragma once

#include "backend/IActionCommand.h"

/// Pays a rewarded ad at once and lets the backend confirm the balance.
class AdRewardCommand : public IActionCommand {
 public:
  void Execute() override;
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the balance becomes the backend's, when it differs.
  void Confirm(bool success, std::string response) override;

 private:
  int moneyAdded_ = 0;
};
