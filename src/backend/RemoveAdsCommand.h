#pragma once

#include "backend/IActionCommand.h"

/// Removes ads at once for the price; the backend's balance is taken on success.
class RemoveAdsCommand : public IActionCommand {
 public:
  explicit RemoveAdsCommand(int cost) : cost_(cost) {}

  void Execute() override;
  /// Back to the balance and ads flag from before.
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the balance becomes the backend's.
  void Confirm(bool success, std::string response) override;

 private:
  int cost_;
  int oldMoney_ = 0;
  bool oldAdsRemoved_ = false;
};
