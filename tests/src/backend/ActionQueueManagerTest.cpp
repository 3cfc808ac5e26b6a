#include "backend/ActionQueueManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::LogType;
using Journal = std::vector<std::string>;

/// A command that writes each call into a shared journal and whose answer the test gives.
class FakeCommand : public IActionCommand {
 public:
  FakeCommand(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

  void Execute() override { journal_.push_back(name_ + ".Execute"); }
  void Undo() override {
    journal_.push_back(name_ + ".Undo");
    if (onUndo) std::exchange(onUndo, nullptr)();
  }
  engine::AsyncTask<RequestResponse> SendToServer() override {
    journal_.push_back(name_ + ".Send");
    if (throwOnSend) throw std::runtime_error("no connection");
    return answer.Task();
  }
  void Confirm(bool success, std::string response) override {
    journal_.push_back(name_ + ".Confirm(" + (success ? "true" : "false") + "," + response + ")");
    Completion().TrySetResult(success);
  }

  /// The command's outcome, or nothing while undecided.
  std::optional<bool> outcome() {
    if (!Completion().IsCompleted()) return std::nullopt;
    return Completion().Task().GetResult();
  }

  engine::TaskCompletionSource<RequestResponse> answer;
  bool throwOnSend = false;
  /// Runs inside the next Undo, once.
  std::function<void()> onUndo;

 private:
  std::string name_;
  Journal& journal_;
};

class ActionQueueManagerTest : public test::EngineTest {
 protected:
  ActionQueueManager& queue() { return *ActionQueueManager::Instance(); }
  std::shared_ptr<FakeCommand> Make(const std::string& name) { return std::make_shared<FakeCommand>(name, journal); }
  void Enqueue(std::initializer_list<std::shared_ptr<FakeCommand>> commands) {
    queue().Enqueue(std::vector<ActionQueueManager::Command>(commands.begin(), commands.end()));
  }
  /// The journal since the last call.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
};

TEST_F(ActionQueueManagerTest, ConfirmedCommandsStayAppliedAndAreSentOneAfterAnother) {
  auto a = Make("a"), b = Make("b"), c = Make("c");
  Enqueue({a, b, c});
  EXPECT_EQ(Take(), (Journal{"a.Execute", "b.Execute", "c.Execute", "a.Send"}));
  EXPECT_TRUE(queue().isProcessing());
  harness.StepSeconds(1.0f);
  EXPECT_TRUE(Take().empty()) << "the next is sent only after an answer";

  a->answer.TrySetResult(RequestResponse(true, "A"));
  EXPECT_EQ(Take(), (Journal{"a.Confirm(true,A)", "b.Send"}));
  b->answer.TrySetResult(RequestResponse(true, "B"));
  c->answer.TrySetResult(RequestResponse(true, "C"));
  EXPECT_EQ(Take(), (Journal{"b.Confirm(true,B)", "c.Send", "c.Confirm(true,C)"}));
  EXPECT_FALSE(queue().isProcessing());
  EXPECT_EQ(queue().processedCommands().size(), 3u);
  EXPECT_EQ(a->outcome(), true);
  EXPECT_EQ(c->outcome(), true);
}

TEST_F(ActionQueueManagerTest, RejectionUndoesTheCommandAndEveryNewerOne) {
  auto a = Make("a"), b = Make("b"), c = Make("c");
  Enqueue({a, b, c});
  a->answer.TrySetResult(RequestResponse(true, ""));
  Take();
  b->answer.TrySetResult(RequestResponse(false, "nope"));
  EXPECT_EQ(Take(), (Journal{"b.Confirm(false,nope)", "c.Undo", "b.Undo"}));
  EXPECT_TRUE(log().Contains(LogType::Error, "[ActionQueueManager] Server rejected action: nope. Rolling back 3 command(s)."));
  EXPECT_EQ(b->outcome(), false);
  EXPECT_EQ(c->outcome(), false) << "a dropped command is told so";
  EXPECT_EQ(a->outcome(), true);
  EXPECT_TRUE(queue().processedCommands().empty());
  EXPECT_FALSE(queue().isProcessing());

  auto d = Make("d");
  Enqueue({d});
  EXPECT_EQ(Take(), (Journal{"d.Execute", "d.Send"}));
}

TEST_F(ActionQueueManagerTest, TimeOutRollsBackBlocksAndTheLateAnswerDecides) {
  for (bool lateSuccess : {true, false}) {
    Restart();
    journal.clear();
    auto a = Make("a"), b = Make("b");
    Enqueue({a, b});
    Take();
    harness.StepSeconds(1.9f);
    EXPECT_FALSE(queue().isBlocked());
    harness.StepSeconds(0.15f);
    EXPECT_EQ(Take(), (Journal{"b.Undo", "a.Undo"}));
    EXPECT_TRUE(log().Contains(LogType::Warning, "[ActionQueueManager] Action timed out after 2 seconds. Rolling back 2 "
                                                 "command(s). Blocking queue."));
    EXPECT_TRUE(queue().isBlocked());
    EXPECT_EQ(b->outcome(), false);
    EXPECT_EQ(a->outcome(), std::nullopt) << "its late answer decides";

    auto refused = Make("refused");
    Enqueue({refused});
    EXPECT_TRUE(Take().empty()) << "neither executed nor queued";
    EXPECT_TRUE(log().Contains(LogType::Warning, "[ActionQueueManager] Queue is blocked, rejecting new commands"));
    EXPECT_EQ(refused->outcome(), false);

    harness.StepSeconds(1.0f);
    a->answer.TrySetResult(RequestResponse(lateSuccess, lateSuccess ? "ok" : "late no"));
    if (lateSuccess) {
      EXPECT_EQ(Take(), (Journal{"a.Execute", "a.Confirm(true,ok)"})) << "only the timed-out command is re-applied";
      EXPECT_TRUE(log().Contains(LogType::Log,
                                 "[ActionQueueManager] Late server response: SUCCESS. State re-applied. Unblocking queue."));
    } else {
      EXPECT_EQ(Take(), (Journal{"a.Confirm(false,late no)"}));
      EXPECT_TRUE(log().Contains(LogType::Warning, "[ActionQueueManager] Late server response: FAILURE (late no). State "
                                                   "remains rolled back. Unblocking queue."));
    }
    EXPECT_EQ(a->outcome(), lateSuccess);
    EXPECT_FALSE(queue().isBlocked());
    EXPECT_FALSE(queue().isProcessing());
    EXPECT_TRUE(queue().processedCommands().empty());

    auto next = Make("next");
    Enqueue({next});
    EXPECT_EQ(Take(), (Journal{"next.Execute", "next.Send"}));
  }
}

TEST_F(ActionQueueManagerTest, ACommandHandedInByAnUndoOfATimeOutIsRefused) {
  auto a = Make("a"), late = Make("late");
  a->onUndo = [&] { Enqueue({late}); };
  Enqueue({a});
  Take();
  harness.StepSeconds(2.05f);
  EXPECT_EQ(Take(), (Journal{"a.Undo"})) << "never executed, so nothing stays applied";
  EXPECT_EQ(late->outcome(), false);
  EXPECT_TRUE(queue().isBlocked());
}

TEST_F(ActionQueueManagerTest, ACommandHandedInByAnUndoOfARollbackIsRefused) {
  struct Case {
    const char* name;
    bool throwOnSend;
  };
  for (const Case& c : {Case{"rejected", false}, Case{"send fails", true}}) {
    Restart();
    journal.clear();
    auto a = Make("a"), late = Make("late");
    a->throwOnSend = c.throwOnSend;
    a->onUndo = [&] { Enqueue({late}); };
    Enqueue({a});
    if (!c.throwOnSend) a->answer.TrySetResult(RequestResponse(false, "nope"));
    Journal seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "late.Execute"), 0) << "nothing of it stays applied: " << c.name;
    EXPECT_EQ(late->outcome(), false) << c.name;
    EXPECT_FALSE(queue().isBlocked()) << "the rollback unblocks again: " << c.name;

    auto next = Make("next");
    Enqueue({next});
    EXPECT_EQ(Take(), (Journal{"next.Execute", "next.Send"})) << c.name;
  }
}

TEST_F(ActionQueueManagerTest, ACommandHandedInWhileAnotherWaitsIsSentAfterItsAnswer) {
  auto a = Make("a"), b = Make("b");
  Enqueue({a});
  harness.StepSeconds(0.5f);
  Enqueue({b});
  EXPECT_EQ(Take(), (Journal{"a.Execute", "a.Send", "b.Execute"})) << "applied at once, not sent";
  harness.StepSeconds(1.0f);
  EXPECT_TRUE(Take().empty());
  a->answer.TrySetResult(RequestResponse(true, "A"));
  EXPECT_EQ(Take(), (Journal{"a.Confirm(true,A)", "b.Send"}));
}

// The queue's object may go (a test restart, a scene teardown) while an answer is awaited.
TEST_F(ActionQueueManagerTest, DestroyingTheQueueWhileACommandWaitsEndsQuietly) {
  for (bool timedOut : {false, true}) {
    Restart();
    journal.clear();
    auto a = Make("a"), b = Make("b");
    Enqueue({a, b});
    if (timedOut) harness.StepSeconds(2.05f);
    Take();
    engine::Object::DestroyImmediate(queue().gameObject());
    EXPECT_EQ(a->outcome(), false) << "nobody is left to settle it";
    a->answer.TrySetResult(RequestResponse(true, "late"));
    harness.StepSeconds(ActionQueueManager::LateResponseLimitSeconds + 1.0f);
    EXPECT_TRUE(Take().empty()) << "nothing confirmed, re-applied or sent";
    EXPECT_EQ(log().Count(LogType::Error), 0);

    auto c = Make("c");
    Enqueue({c});
    EXPECT_EQ(Take(), (Journal{"c.Execute", "c.Send"})) << "a new queue starts fresh";
  }
}

TEST_F(ActionQueueManagerTest, TimeOutCountsRealTimeEvenWhenTheGameIsPaused) {
  engine::Time::SetTimeScale(0.0f);
  auto a = Make("a");
  Enqueue({a});
  harness.StepSeconds(2.05f);
  EXPECT_TRUE(queue().isBlocked());
}

TEST_F(ActionQueueManagerTest, ALateAnswerThatNeverComesStillEnds) {
  auto a = Make("a");
  Enqueue({a});
  harness.StepSeconds(2.05f);
  ASSERT_TRUE(queue().isBlocked());
  Take();
  harness.StepSeconds(ActionQueueManager::LateResponseLimitSeconds - 0.1f);
  EXPECT_EQ(a->outcome(), std::nullopt);
  harness.StepSeconds(0.2f);
  EXPECT_EQ(Take(), (Journal{"a.Confirm(false,Network error)"}));
  EXPECT_TRUE(log().Contains(LogType::Error, "[ActionQueueManager] Error during late response handling: TimeoutException - "));
  EXPECT_EQ(a->outcome(), false);
  EXPECT_FALSE(queue().isBlocked());
  EXPECT_FALSE(queue().isProcessing());
}

TEST_F(ActionQueueManagerTest, ALateErrorIsReportedAsANetworkError) {
  auto a = Make("a");
  Enqueue({a});
  harness.StepSeconds(2.05f);
  Take();
  a->answer.TrySetException(std::runtime_error("socket closed"));
  EXPECT_EQ(Take(), (Journal{"a.Confirm(false,Network error)"}));
  EXPECT_TRUE(log().Contains(LogType::Error,
                             "[ActionQueueManager] Error during late response handling: std::runtime_error - socket closed"));
  EXPECT_FALSE(queue().isBlocked());
}

TEST_F(ActionQueueManagerTest, AFailingSendRollsBackAndFreesTheLoop) {
  struct Case {
    const char* name;
    bool throwOnSend;
  };
  for (const Case& c : {Case{"throws when sending", true}, Case{"answer fails", false}}) {
    Restart();
    journal.clear();
    auto a = Make("a"), b = Make("b");
    a->throwOnSend = c.throwOnSend;
    Enqueue({a, b});
    if (!c.throwOnSend) a->answer.TrySetException(std::runtime_error("no connection"));
    Journal seen = Take();
    EXPECT_EQ(Journal(seen.end() - 2, seen.end()), (Journal{"b.Undo", "a.Undo"})) << c.name;
    EXPECT_TRUE(log().Contains(LogType::Error, "std::runtime_error - no connection")) << c.name;
    EXPECT_EQ(a->outcome(), false) << c.name;
    EXPECT_EQ(b->outcome(), false) << c.name;
    EXPECT_FALSE(queue().isProcessing()) << c.name;

    auto next = Make("next");
    Enqueue({next});
    EXPECT_EQ(Take(), (Journal{"next.Execute", "next.Send"})) << "later commands are still sent: " << c.name;
  }
}

TEST_F(ActionQueueManagerTest, UndoFromAnUnknownCommandDoesNothing) {
  auto a = Make("a");
  Enqueue({a});
  Take();
  FakeCommand stranger("stranger", journal);
  queue().UndoFrom(&stranger);
  EXPECT_TRUE(Take().empty());
  queue().UndoFrom(a.get());
  EXPECT_EQ(Take(), (Journal{"a.Undo"}));
  EXPECT_EQ(queue().processedCommands().size(), 1u) << "the list stays";
}

TEST_F(ActionQueueManagerTest, CancelUndoesEverythingAndIgnoresAnswersStillOnTheirWay) {
  auto a = Make("a"), b = Make("b");
  Enqueue({a, b});
  Take();
  queue().CancelQueue();
  EXPECT_EQ(Take(), (Journal{"b.Undo", "a.Undo"}));
  EXPECT_EQ(a->outcome(), false);
  EXPECT_EQ(b->outcome(), false);
  EXPECT_FALSE(queue().isProcessing());
  EXPECT_TRUE(queue().queue().empty());
  EXPECT_TRUE(queue().processedCommands().empty());

  auto c = Make("c");
  Enqueue({c});
  EXPECT_EQ(Take(), (Journal{"c.Execute", "c.Send"}));
  a->answer.TrySetResult(RequestResponse(true, "late"));
  EXPECT_TRUE(Take().empty()) << "the cancelled loop is gone: nothing confirmed, nothing else sent";
  c->answer.TrySetResult(RequestResponse(true, "C"));
  EXPECT_EQ(Take(), (Journal{"c.Confirm(true,C)"}));
  EXPECT_FALSE(queue().isProcessing());
}

TEST_F(ActionQueueManagerTest, ACommandEnqueuedByAnUndoDuringCancelIsStillSent) {
  // An Undo raises account events, whose handlers may hand the queue a new command at once.
  auto a = Make("a"), redo = Make("redo");
  a->onUndo = [&] { Enqueue({redo}); };
  Enqueue({a});
  Take();
  queue().CancelQueue();
  EXPECT_EQ(Take(), (Journal{"a.Undo", "redo.Execute", "redo.Send"}));
  EXPECT_EQ(a->outcome(), false);
  redo->answer.TrySetResult(RequestResponse(true, "R"));
  EXPECT_EQ(Take(), (Journal{"redo.Confirm(true,R)"})) << "the cancel does not reach the new loop";
  EXPECT_EQ(redo->outcome(), true);
  EXPECT_FALSE(queue().isProcessing());
}

TEST_F(ActionQueueManagerTest, CancelWhileBlockedUnblocks) {
  auto a = Make("a");
  Enqueue({a});
  harness.StepSeconds(2.05f);
  ASSERT_TRUE(queue().isBlocked());
  Take();
  queue().CancelQueue();
  EXPECT_FALSE(queue().isBlocked());
  EXPECT_EQ(a->outcome(), false);
  a->answer.TrySetResult(RequestResponse(true, "late"));
  EXPECT_TRUE(Take().empty()) << "a cancelled command is not re-applied";
  harness.StepSeconds(ActionQueueManager::LateResponseLimitSeconds + 1.0f);
  EXPECT_EQ(log().Count(LogType::Error), 0);
}

}  // namespace
