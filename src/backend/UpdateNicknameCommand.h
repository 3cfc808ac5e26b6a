#pragma once

#include <string>

#include "backend/IActionCommand.h"

/// Changes the nickname at once; the backend's stored name wins on success.
class UpdateNicknameCommand : public IActionCommand {
 public:
  explicit UpdateNicknameCommand(std::string newName) : newName_(std::move(newName)) {}

  void Execute() override;
  void Undo() override;
  engine::AsyncTask<RequestResponse> SendToServer() override;
  /// On success the nickname becomes the backend's, when it differs.
  void Confirm(bool success, std::string response) override;

 private:
  std::string newName_;
  std::string oldNickname_;
};
