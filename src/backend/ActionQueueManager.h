#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/IActionCommand.h"
#include "engine/tasks/AsyncShared.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

/// Applies account actions at once and reconciles them with the backend one at a time. A
/// rejected action is undone with every newer one; an action unanswered after 2 s of real time
/// is undone with every newer one and blocks the queue until its late answer decides whether it
/// is re-applied. Every command handed in gets an outcome on its Completion: the backend's
/// verdict, or false when it is refused, dropped, fails, goes unanswered or the queue is
/// cancelled. Kept across scene loads; created on first use.
class ActionQueueManager : public engine::MonoBehaviour {
 public:
  using Command = std::shared_ptr<IActionCommand>;

  /// Real-time seconds an answer may take before the action is rolled back.
  static constexpr float TimeoutSeconds = 2.0f;
  /// Real-time seconds a rolled-back action's late answer is awaited before it counts as failed.
  static constexpr float LateResponseLimitSeconds = 30.0f;

  /// The one queue; created on a new kept object "ActionQueueManager" when there is none.
  static ActionQueueManager* Instance();

  /// Executes and queues the commands in order, then starts sending if nothing is being sent.
  /// While blocked, refuses them all (each completes with false).
  void Enqueue(std::vector<Command> commands);
  /// Undoes every executed command from the newest down to this one; nothing if it is unknown.
  void UndoFrom(const IActionCommand* command);
  /// Drops what waits, undoes everything executed (newest first), completes every undecided
  /// command with false and returns to idle. Answers still on their way are ignored.
  void CancelQueue();

  bool isProcessing() const { return isProcessing_; }
  bool isBlocked() const { return isBlocked_; }
  /// Commands waiting to be sent, oldest first.
  const std::deque<Command>& queue() const { return queue_; }
  /// Commands executed since the list was last cleared, oldest first.
  const std::vector<Command>& processedCommands() const { return processedCommands_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Wait { Answered, TimedOut, Cancelled };

  // Static, holding a handle: the queue's object may be destroyed while they wait.
  static engine::AsyncTask<void> ProcessQueue(engine::Ref<ActionQueueManager> self, std::uint64_t generation);
  static engine::AsyncTask<void> WaitForLateResponse(engine::Ref<ActionQueueManager> self, Command command,
                                                     engine::AsyncShared<RequestResponse> answer,
                                                     std::uint64_t generation);
  bool Current(std::uint64_t generation) const { return generation == generation_; }
  engine::AsyncTask<Wait> WaitForAnswer(const engine::AsyncShared<RequestResponse>& answer, float seconds);
  void ForgetFrom(const IActionCommand* command);
  void RejectFrom(const Command& command);
  void HandleLoopError(const Command& command, std::exception_ptr error);
  void DropQueued();

  std::deque<Command> queue_;
  std::vector<Command> processedCommands_;
  // The command whose answer is awaited, in time or late.
  Command inFlight_;
  bool isProcessing_ = false;
  bool isBlocked_ = false;
  // Bumped by CancelQueue: a wait that wakes in a later generation leaves the state alone.
  std::uint64_t generation_ = 0;
  engine::CancellationTokenSource cancel_;
};
