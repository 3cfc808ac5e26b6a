#pragma once

#include "backend/IActionCommand.h"

/// Pays a run's earnings at once; the backend's balance is taken on success.
class FinishHighwayCommand : public IActionCommand {
 public:
  FinishHighwayCommand(int distance, int misses, int highSpeed, float factor)
      : distance_(distance), misses_(misses), highSpeed_(highSpeed), factor_(factor) {}

  void Execute() override;
  /// Back to the balance from before the run.
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the balance becomes the backend's.
  void Confirm(bool success, std::string response) override;

 private:
  int distance_;
  int misses_;
  int highSpeed_;
  float factor_;
  int oldMoney_ = 0;
};
