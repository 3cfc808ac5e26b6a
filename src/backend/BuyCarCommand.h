#pragma once

#include <string>

#include "backend/IActionCommand.h"

/// Buys a car at once (its catalogue price, owned with an empty tuning) when the car has an entry
/// in the owned-car table; the backend confirms the balance.
class BuyCarCommand : public IActionCommand {
 public:
  explicit BuyCarCommand(int carID) : carID_(carID) {}

  /// Nothing for a car without an entry or outside the catalogue.
  void Execute() override;
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the balance becomes the backend's, when it differs.
  void Confirm(bool success, std::string response) override;

  int carID() const { return carID_; }

 private:
  int carID_;
  int moneyWasted_ = 0;
  bool oldOwned_ = false;
  std::string oldTuning_;
  bool applied_ = false;
};
