/*
 * Checks the awaitable waits for two moments of a frame: the start of the first camera's rendering
 * and the point before any camera renders. Each test wraps a wait in a small coroutine that logs a
 * note on resuming, then steps a frame or cancels a token. The order of notes shows where in the
 * frame the code resumed, and the handler counts of the static pipeline events show that a
 * finished or cancelled wait has unsubscribed.
 */
#include "rendering/RenderWaitExtensions.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "support/EngineTest.h"

namespace {

using engine::AsyncTask;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::GameObject;
using engine::TaskStatus;
using engine::render::Camera;
using engine::render::RenderPipelineManager;

class RenderWaitExtensionsTest : public test::EngineTest {
 protected:
  Camera* MakeCamera(const char* name, float depth) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->depth = depth;
    return camera;
  }

  // Awaits the wait and notes when the code after it runs; a cancelled wait never gets there.
  AsyncTask<void> After(AsyncTask<void> wait, std::string note) {
    // Both parameters are taken by value, so they live in the coroutine frame while it is
    // suspended across frame steps.
    co_await wait;
    log_.push_back(std::move(note));
  }

  // Holds the tests' own notes in order of arrival; the inherited log() is the engine's log.
  std::vector<std::string> log_;
};

TEST_F(RenderWaitExtensionsTest, TheFirstCameraEndsTheWaitInsideItsNotificationBeforeItDraws) {
  // Cameras render by rising depth, not by creation order, so Near comes first, then Far, then
  // Overlay.
  MakeCamera("Far", 1);
  MakeCamera("Near", 0);
  MakeCamera("Overlay", 2);
  RenderPipelineManager::beginCameraRendering.AddHandler(
      [this](const Camera& c) { log_.push_back("begin " + c.gameObject()->name()); });
  RenderPipelineManager::endCameraRendering.AddHandler(
      [this](const Camera& c) { log_.push_back("end " + c.gameObject()->name()); });
  harness.Step();
  log_.clear();

  AsyncTask<void> waiting = After(RenderWaitExtensions::WaitForBeginCameraRendering({}), "resumed");
  // One handler is the test's own and the other belongs to the wait. The test's was added first,
  // so "begin Near" comes before "resumed".
  EXPECT_EQ(RenderPipelineManager::beginCameraRendering.count(), 2);
  harness.Step();
  EXPECT_EQ(waiting.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(log_, (std::vector<std::string>{"begin Near", "resumed", "end Near", "begin Far", "end Far",
                                            "begin Overlay", "end Overlay"}));
  // The handler is gone: later cameras and frames find nothing of the wait.
  EXPECT_EQ(RenderPipelineManager::beginCameraRendering.count(), 1);
  log_.clear();
  harness.Step();
  // Three cameras with a begin and an end each make six notes, and "resumed" is not among them a
  // second time.
  EXPECT_EQ(log_.size(), 6u);
}

TEST_F(RenderWaitExtensionsTest, BeforeRenderEndsOncePerCallAheadOfEveryCamera) {
  MakeCamera("Main", 0);
  RenderPipelineManager::beginCameraRendering.AddHandler([this](const Camera&) { log_.push_back("camera"); });
  AsyncTask<void> first = After(RenderWaitExtensions::WaitForBeforeRender({}), "first");
  AsyncTask<void> second = After(RenderWaitExtensions::WaitForBeforeRender({}), "second");
  harness.Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "second", "camera"}));
  EXPECT_TRUE(RenderPipelineManager::onBeforeRender.empty());
  harness.Step();
  // The second frame adds just one more "camera" to the three notes of the first.
  EXPECT_EQ(log_.size(), 4u);
}

// Pairs a wait with the handler count of the event it subscribes to, so that the cancellation
// tests can run the same steps on both.
struct WaitCase {
  const char* name;
  std::function<AsyncTask<void>(CancellationToken)> wait;
  std::function<int()> subscribers;
};

const WaitCase kWaits[] = {
    {"begin camera", RenderWaitExtensions::WaitForBeginCameraRendering,
     [] { return RenderPipelineManager::beginCameraRendering.count(); }},
    {"before render", RenderWaitExtensions::WaitForBeforeRender,
     [] { return RenderPipelineManager::onBeforeRender.count(); }},
};

TEST_F(RenderWaitExtensionsTest, ATokenCancelledBeforeTheCallEndsTheWaitAtOnceAndLeavesNoHandler) {
  MakeCamera("Main", 0);
  for (const WaitCase& c : kWaits) {
    CancellationTokenSource source;
    source.Cancel();
    AsyncTask<void> waiting = After(c.wait(source.Token()), "ran on");
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled) << c.name;
    EXPECT_EQ(c.subscribers(), 0) << c.name;
    harness.Step();
    EXPECT_TRUE(log_.empty()) << c.name;
  }
  // The missing first letter lets the search match both "Exception" and "exception".
  EXPECT_FALSE(log().Contains("xception"));
}

TEST_F(RenderWaitExtensionsTest, CancellingAPendingWaitEndsItAndCancellingAfterSuccessChangesNothing) {
  MakeCamera("Main", 0);
  for (const WaitCase& c : kWaits) {
    log_.clear();
    CancellationTokenSource pending;
    AsyncTask<void> cancelled = After(c.wait(pending.Token()), "cancelled ran on");
    EXPECT_EQ(c.subscribers(), 1) << c.name;
    pending.Cancel();
    // Cancelling takes effect inside Cancel(), so the status and the handler count are right
    // without a frame step.
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled) << c.name;
    EXPECT_EQ(c.subscribers(), 0) << c.name;

    // A cancelled source stays cancelled, so the wait that should succeed needs a new one.
    CancellationTokenSource late;
    AsyncTask<void> done = After(c.wait(late.Token()), "done");
    harness.Step();
    ASSERT_EQ(done.Status(), TaskStatus::Succeeded) << c.name;
    late.Cancel();
    EXPECT_EQ(done.Status(), TaskStatus::Succeeded) << c.name;
    EXPECT_EQ(log_, std::vector<std::string>{"done"}) << c.name;
    EXPECT_EQ(c.subscribers(), 0) << c.name;
  }
  EXPECT_FALSE(log().Contains("xception"));
}

}  // namespace
