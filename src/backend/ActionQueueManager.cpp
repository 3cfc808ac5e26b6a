#include "backend/ActionQueueManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"

using engine::AsyncShared;
using engine::AsyncTask;

namespace {

class TimeoutException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  constexpr std::string_view anonymous = "(anonymous namespace)::";
  if (name.starts_with(anonymous)) name.erase(0, anonymous.size());
  return name;
}

/// "type - message" of an error.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return TypeName(typeid(e)) + " - " + e.what();
  } catch (...) {
    return "unknown error - no message";
  }
}

void CompleteFalse(const ActionQueueManager::Command& command) { command->Completion().TrySetResult(false); }

}  // namespace

ActionQueueManager* ActionQueueManager::Instance() { return engine::KeptSlot<ActionQueueManager>::Instance("ActionQueueManager"); }

void ActionQueueManager::Awake() { engine::KeptSlot<ActionQueueManager>::Claim(this); }

void ActionQueueManager::OnDestroy() {
  engine::KeptSlot<ActionQueueManager>::Release(this);
  // Nobody will settle these any more; their waits end quietly once the object is gone.
  ++generation_;
  cancel_.Cancel();
  std::deque<Command> queued = std::exchange(queue_, {});
  Command inFlight = std::exchange(inFlight_, nullptr);
  for (const auto& command : queued) CompleteFalse(command);
  if (inFlight) CompleteFalse(inFlight);
}

void ActionQueueManager::Enqueue(std::vector<Command> commands) {
  if (isBlocked_) {
    engine::Debug::LogWarning("[ActionQueueManager] Queue is blocked, rejecting new commands");
    for (const auto& command : commands)
      if (command) CompleteFalse(command);
    return;
  }
  for (auto& command : commands) {
    if (!command) continue;
    command->Execute();
    processedCommands_.push_back(command);
    queue_.push_back(std::move(command));
  }
  if (!isProcessing_ && !queue_.empty()) {
    isProcessing_ = true;
    ProcessQueue(engine::Ref<ActionQueueManager>(this), generation_).Forget();
  }
}

AsyncTask<void> ActionQueueManager::ProcessQueue(engine::Ref<ActionQueueManager> self, std::uint64_t generation) {
  self->isProcessing_ = true;
  // Commands that callers enqueue while an earlier one is being settled join this same loop.
  while (self->Current(generation) && !self->queue_.empty()) {
    Command command = self->queue_.front();
    self->queue_.pop_front();
    self->inFlight_ = command;

    AsyncShared<RequestResponse> answer;
    Wait wait = Wait::Answered;
    RequestResponse response;
    std::exception_ptr error;
    try {
      answer = command->SendToServer().Preserve();
      wait = co_await self->WaitForAnswer(answer, TimeoutSeconds);
      if (self && wait == Wait::Answered) response = co_await answer;
    } catch (...) {
      error = std::current_exception();
    }
    // A destroyed queue ends quietly; a cancelled one has already undone and settled everything.
    if (!self || !self->Current(generation) || wait == Wait::Cancelled) co_return;
    if (wait != Wait::TimedOut) self->inFlight_.reset();
    if (error) {
      self->HandleLoopError(command, error);
      continue;
    }

    if (wait == Wait::TimedOut) {
      engine::Debug::LogWarning(engine::Format(
          "[ActionQueueManager] Action timed out after 2 seconds. Rolling back {0} command(s). Blocking queue.",
          self->processedCommands_.size()));
      // Blocked before the undos: a command an Undo hands in is refused, not executed and lost.
      self->isBlocked_ = true;
      self->UndoFrom(command.get());
      self->ForgetFrom(command.get());
      self->DropQueued();
      co_await WaitForLateResponse(self, command, answer, generation);
      if (!self || !self->Current(generation)) co_return;
      break;
    }

    try {
      command->Confirm(response.success, response.response);
    } catch (...) {
      error = std::current_exception();
    }
    if (!self || !self->Current(generation)) co_return;
    if (error) {
      self->HandleLoopError(command, error);
      continue;
    }
    if (!response.success) {
      engine::Debug::LogError(
          engine::Format("[ActionQueueManager] Server rejected action: {0}. Rolling back {1} command(s).",
                         response.response, self->processedCommands_.size()));
      self->RejectFrom(command);
    }
  }
  if (self && self->Current(generation)) self->isProcessing_ = false;
}

AsyncTask<ActionQueueManager::Wait> ActionQueueManager::WaitForAnswer(const AsyncShared<RequestResponse>& answer,
                                                                      float seconds) {
  engine::CancellationToken queueToken = cancel_.Token();
  auto timer = engine::CancellationTokenSource::CreateLinkedTokenSource({queueToken});
  std::exception_ptr error;
  int first = 0;
  try {
    first = co_await engine::Task::WhenAny(
        answer.Task(), engine::Task::Delay(seconds, engine::DelayType::Realtime, timer.Token(), engine::LoopStage::Update));
  } catch (...) {
    error = std::current_exception();
  }
  timer.Cancel();
  if (queueToken.IsCancellationRequested()) co_return Wait::Cancelled;
  if (error) std::rethrow_exception(error);
  co_return first == 0 ? Wait::Answered : Wait::TimedOut;
}

AsyncTask<void> ActionQueueManager::WaitForLateResponse(engine::Ref<ActionQueueManager> self, Command command,
                                                        AsyncShared<RequestResponse> answer, std::uint64_t generation) {
  std::exception_ptr error;
  try {
    // Nothing is sent again: the original request is still on its way.
    Wait wait = co_await self->WaitForAnswer(answer, LateResponseLimitSeconds);
    if (!self || wait == Wait::Cancelled || !self->Current(generation)) co_return;
    if (wait == Wait::TimedOut)
      throw TimeoutException(engine::Format("No answer after {0} seconds", LateResponseLimitSeconds));
    RequestResponse response = co_await answer;
    if (response.success) {
      command->Execute();
      engine::Debug::Log("[ActionQueueManager] Late server response: SUCCESS. State re-applied. Unblocking queue.");
      command->Confirm(true, response.response);
    } else {
      engine::Debug::LogWarning("[ActionQueueManager] Late server response: FAILURE (" + response.response +
                                "). State remains rolled back. Unblocking queue.");
      command->Confirm(false, response.response);
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (!self || !self->Current(generation)) co_return;
  if (error) {
    engine::Debug::LogError("[ActionQueueManager] Error during late response handling: " + Describe(error));
    engine::Debug::LogException(error);
    try {
      command->Confirm(false, "Network error");
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
    CompleteFalse(command);
  }
  if (!self) co_return;
  self->inFlight_.reset();
  self->isBlocked_ = false;
  self->processedCommands_.clear();
}

void ActionQueueManager::UndoFrom(const IActionCommand* command) {
  std::size_t index = 0;
  while (index < processedCommands_.size() && processedCommands_[index].get() != command) ++index;
  if (index == processedCommands_.size()) return;
  // A copy: an Undo must not change which commands the walk reaches.
  std::vector<Command> processed = processedCommands_;
  for (std::size_t i = processed.size(); i-- > index;) processed[i]->Undo();
}

void ActionQueueManager::ForgetFrom(const IActionCommand* command) {
  // Rolled-back commands leave the list, so cancelling while blocked cannot undo them twice.
  for (std::size_t i = 0; i < processedCommands_.size(); ++i) {
    if (processedCommands_[i].get() == command) {
      processedCommands_.resize(i);
      return;
    }
  }
}

void ActionQueueManager::RejectFrom(const Command& command) {
  // Blocked during the undos, as for a time-out: a command an Undo hands in is refused rather
  // than executed and then dropped with its effect kept.
  bool wasBlocked = std::exchange(isBlocked_, true);
  UndoFrom(command.get());
  processedCommands_.clear();
  isBlocked_ = wasBlocked;
  DropQueued();
}

void ActionQueueManager::HandleLoopError(const Command& command, std::exception_ptr error) {
  engine::Debug::LogError("[ActionQueueManager] Error while sending action: " + Describe(error) + ". Rolling back " +
                          std::to_string(processedCommands_.size()) + " command(s).");
  engine::Debug::LogException(error);
  RejectFrom(command);
  CompleteFalse(command);
}

void ActionQueueManager::DropQueued() {
  std::deque<Command> dropped;
  dropped.swap(queue_);
  // Settled last: a caller resumed by its outcome may enqueue again.
  for (const auto& command : dropped) CompleteFalse(command);
}

void ActionQueueManager::CancelQueue() {
  ++generation_;
  // Swapped before the undos: a loop that an Undo starts waits on the new source, out of reach
  // of the cancel below.
  engine::CancellationTokenSource cancelled = std::exchange(cancel_, engine::CancellationTokenSource());
  std::deque<Command> queued;
  queued.swap(queue_);
  std::vector<Command> processed;
  processed.swap(processedCommands_);
  Command inFlight = std::exchange(inFlight_, nullptr);
  isProcessing_ = false;
  isBlocked_ = false;
  for (std::size_t i = processed.size(); i-- > 0;) processed[i]->Undo();
  // Wakes the waits of the cancelled generation at once; they see the new generation and leave
  // the state alone, so no second loop ever runs beside a new one.
  cancelled.Cancel();
  for (const auto& command : processed) CompleteFalse(command);
  for (const auto& command : queued) CompleteFalse(command);
  if (inFlight) CompleteFalse(inFlight);
}
