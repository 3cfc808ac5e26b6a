/*
 * Checks cancellation from three sides: callbacks registered on a token, sources linked to parent
 * tokens, and tokens cancelled by an object's destruction. The callback and linking tests step no
 * frame, because Cancel runs the callbacks before it returns. The on-destroy tests do step the
 * harness, since a destroyed object goes away only at the end of a frame. Registrations stay in
 * named locals on purpose: dropping one withdraws its callback.
 */
#include "engine/tasks/CancellationToken.h"

#include <stdexcept>
#include <string>

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "support/EngineTest.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;

class CancellationTokenTest : public test::EngineTest {};

class Holder : public engine::MonoBehaviour {};

TEST_F(CancellationTokenTest, CallbacksRunOnceInRegistrationOrder) {
  CancellationTokenSource source;
  std::string order;
  auto first = source.Token().Register([&] { order += '1'; });
  auto second = source.Token().Register([&] { order += '2'; });
  auto removed = source.Token().Register([&] { order += 'x'; });
  removed.Dispose();
  source.Cancel();
  // A repeated Cancel must add nothing; "1212" here would mean the callbacks ran again.
  source.Cancel();
  EXPECT_EQ(order, "12");
  EXPECT_TRUE(source.Token().IsCancellationRequested());
  EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), engine::OperationCanceledException);
}

TEST_F(CancellationTokenTest, ARegistrationMadeAfterCancellationRunsAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  bool ran = false;
  auto registration = source.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(CancellationTokenTest, ADroppedRegistrationNeverRuns) {
  CancellationTokenSource source;
  bool ran = false;
  { auto registration = source.Token().Register([&] { ran = true; }); }
  // The registration's scope has closed above, so its callback is already withdrawn when the
  // source cancels.
  source.Cancel();
  EXPECT_FALSE(ran);
}

TEST_F(CancellationTokenTest, DefaultTokenNeverCancels) {
  CancellationToken none;
  bool ran = false;
  auto registration = none.Register([&] { ran = true; });
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  EXPECT_FALSE(ran);
}

TEST_F(CancellationTokenTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  CancellationTokenSource source;
  bool later = false;
  // Registered first, so the exception is thrown before the good callback has had its turn.
  auto bad = source.Token().Register([] { throw std::runtime_error("bad callback"); });
  auto good = source.Token().Register([&] { later = true; });
  EXPECT_NO_THROW(source.Cancel());
  EXPECT_TRUE(later);
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "bad callback"));
}

TEST_F(CancellationTokenTest, LinkedSourceFollowsAnyParent) {
  CancellationTokenSource a, b;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
  EXPECT_FALSE(linked.IsCancellationRequested());
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  // Cancellation flows from parent to linked source only, so the sibling parent stays untouched.
  EXPECT_FALSE(a.IsCancellationRequested());

  CancellationTokenSource done;
  done.Cancel();
  // A parent cancelled before the link is made counts too: the new source starts out cancelled.
  auto late = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), done.Token());
  EXPECT_TRUE(late.IsCancellationRequested());

  CancellationTokenSource parent;
  auto disposed = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
  // Disposing cuts the link, so the parent's later Cancel no longer reaches this source.
  disposed.Dispose();
  parent.Cancel();
  EXPECT_FALSE(disposed.IsCancellationRequested());
}

TEST_F(CancellationTokenTest, TokenOnDestroyFiresWhenTheComponentIsReallyDestroyed) {
  auto* go = engine::GameObject::Create("holder");
  auto* holder = go->AddComponent<Holder>();
  CancellationToken token = engine::GetCancellationTokenOnDestroy(holder);
  EXPECT_EQ(token, engine::GetCancellationTokenOnDestroy(holder));  // one source per object

  // Neither disabling nor deactivating counts as destruction, even after a full frame.
  holder->SetEnabled(false);
  go->SetActive(false);
  harness.Step();
  EXPECT_FALSE(token.IsCancellationRequested());

  engine::Object::Destroy(holder);
  EXPECT_FALSE(token.IsCancellationRequested());  // destruction waits for the end of the frame
  harness.Step();
  EXPECT_TRUE(token.IsCancellationRequested());

  // With no object to wait for, the token comes back already cancelled.
  EXPECT_TRUE(engine::GetCancellationTokenOnDestroy(nullptr).IsCancellationRequested());
}

TEST_F(CancellationTokenTest, TokenOnDestroyEndsAWaitingTaskAsCanceled) {
  auto* go = engine::GameObject::Create("owner");
  auto wait = engine::Task::Delay(100, engine::GetCancellationTokenOnDestroy(go));
  harness.Step();
  engine::Object::Destroy(go);
  // Destroy takes effect only at the end of a frame, so the task is read after further steps.
  harness.StepFrames(2);
  EXPECT_EQ(wait.Status(), engine::TaskStatus::Canceled);
  EXPECT_THROW(wait.GetResult(), engine::OperationCanceledException);
}

}  // namespace
