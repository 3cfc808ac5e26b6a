#pragma once

#include <string>

#include "backend/IActionCommand.h"

/// Spins a new plate for a car at once: charges the spin price and generates a plate of the type;
/// on success the backend's plate and balance win.
class SpinPlateCommand : public IActionCommand {
 public:
  SpinPlateCommand(int carID, std::string plateType, std::string region)
      : carID_(carID), plateType_(std::move(plateType)), region_(std::move(region)) {}

  void Execute() override;
  /// Gives the price back and forgets the plate.
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the plate and, when it differs, the balance become the backend's.
  void Confirm(bool success, std::string response) override;

  /// The spun plate's serial: provisional after Execute, the backend's after a confirmation;
  /// empty after Undo.
  const std::string& plateText() const { return plateText_; }

 private:
  int carID_;
  std::string plateType_;
  std::string region_;
  int charged_ = 0;
  std::string plateText_;
};
