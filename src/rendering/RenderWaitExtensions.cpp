/*
 * Turns two render notifications into one-shot awaitable tasks. Each wait adds a handler and a
 * cancellation callback that share one closure; whichever runs first removes the handler and
 * completes the task source, which resumes the waiting coroutine.
 */
#include "rendering/RenderWaitExtensions.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/tasks/TaskCompletionSource.h"

using engine::AsyncTask;
using engine::CancellationToken;
using engine::render::Camera;
using engine::render::RenderPipelineManager;

AsyncTask<void> RenderWaitExtensions::WaitForBeginCameraRendering(CancellationToken token) {
  struct Closure {
    engine::TaskCompletionSource<> source;
    int handler = 0;
    bool isResolved = false;
  };
  // Shared because both callbacks need the handler id, which is known only once AddHandler has
  // returned.
  auto closure = std::make_shared<Closure>();
  // The notification holds the closure only until the handler takes itself out.
  closure->handler = RenderPipelineManager::beginCameraRendering.AddHandler([closure](const Camera&) {
    if (closure->isResolved) return;
    // Set before the source completes, so a cancellation triggered by the resumed code finds the
    // wait already settled.
    closure->isResolved = true;
    RenderPipelineManager::beginCameraRendering.RemoveHandler(closure->handler);
    closure->source.TrySetResult();
  });
  // A token cancelled already runs this at once, before the wait begins.
  engine::CancellationTokenRegistration registration = token.Register([closure] {
    if (closure->isResolved) return;
    closure->isResolved = true;
    RenderPipelineManager::beginCameraRendering.RemoveHandler(closure->handler);
    closure->source.TrySetCanceled();
  });
  // The registration is a local of this coroutine, so it stays alive while the wait is suspended.
  co_await closure->source.Task();
}

AsyncTask<void> RenderWaitExtensions::WaitForBeforeRender(CancellationToken token) {
  struct Closure {
    engine::TaskCompletionSource<> source;
    int handler = 0;
  };
  auto closure = std::make_shared<Closure>();
  // No flag here: the source keeps whichever outcome comes first.
  closure->handler = RenderPipelineManager::onBeforeRender.AddHandler([closure] {
    RenderPipelineManager::onBeforeRender.RemoveHandler(closure->handler);
    closure->source.TrySetResult();
  });
  engine::CancellationTokenRegistration registration = token.Register([closure] {
    // Takes the handler out first, so that a cancelled wait no longer reacts to the next
    // notification.
    RenderPipelineManager::onBeforeRender.RemoveHandler(closure->handler);
    closure->source.TrySetCanceled();
  });
  co_await closure->source.Task();
}
