#pragma once

#include <string>

#include "backend/IActionCommand.h"

/// Sets a car's tuning record at once when the car has an entry in the owned-car table.
class UpdateTuningCommand : public IActionCommand {
 public:
  UpdateTuningCommand(int carID, std::string tuningJson) : carID_(carID), tuningJson_(std::move(tuningJson)) {}

  /// Nothing for a car without an entry.
  void Execute() override;
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  void Confirm(bool success, std::string response) override;

 private:
  int carID_;
  std::string tuningJson_;
  std::string oldTuning_;
};
