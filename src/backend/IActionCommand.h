#pragma once

#include <string>

#include "backend/RequestResponse.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/TaskCompletionSource.h"

/// An account action applied at once and reconciled with the backend later by the action queue.
class IActionCommand {
 public:
  virtual ~IActionCommand() = default;

  /// Applies the action to the local state, remembering what Undo needs.
  virtual void Execute() = 0;
  /// Restores the local state that Execute changed.
  virtual void Undo() = 0;
  /// The backend's answer to this action.
  virtual engine::AsyncTask<RequestResponse> SendToServer() = 0;
  /// Reconciles the local state with the answer and completes Completion with success.
  virtual void Confirm(bool success, std::string response) = 0;

  /// The action's outcome: the backend's verdict, or false when it was never decided. First
  /// outcome wins.
  engine::TaskCompletionSource<bool>& Completion() { return completion_; }

 private:
  engine::TaskCompletionSource<bool> completion_;
};
