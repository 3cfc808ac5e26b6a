/*
 * Warms up a collection of graphics states in batches whose size follows recent main-thread frame
 * times. Each round adjusts the batch, schedules it, waits for its job, reports progress and lets
 * a frame pass. The result is true when the work is complete, when there was none or when it stops
 * progressing, and false after a cancellation or an exception.
 */
#include "rendering/GraphicsStateWarmup.h"

#include <functional>

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

using engine::render::FrameTimeRecorder;
using engine::render::GraphicsStateCollection;

namespace {

// 85/3 and 50/3 ms in single precision: the budgets of roughly 35 and 60 frames a second.
const float kSlowFrameMs = 85.0f / 3.0f;
const float kFastFrameMs = 50.0f / 3.0f;

// Falls back to the variant count when the collection reports no state count.
int TotalStates(const GraphicsStateCollection& collection) {
  return collection.totalGraphicsStateCount > 0 ? collection.totalGraphicsStateCount : collection.variantCount;
}

/// Releases the frame-time counter however the run ends.
struct RecorderRelease {
  FrameTimeRecorder& recorder;
  ~RecorderRelease() { recorder.Dispose(); }
};

}  // namespace

// Moves one step at a time within the two bounds: 40 ms shrinks the batch, 10 ms grows it, and
// anything from about 16.7 to 28.3 ms keeps it. A lag of zero, below zero or NaN gives no
// measurement to act on, so the size stays.
int GraphicsStateWarmup::NextBatchSize(int batchSize, float maxLagMs) {
  if (!(maxLagMs > 0.0f)) return batchSize;
  if (maxLagMs > kSlowFrameMs) return std::max(batchSize - kBatchStep, kMinBatch);
  if (maxLagMs < kFastFrameMs) return std::min(batchSize + kBatchStep, kMaxBatch);
  return batchSize;
}

// Yields the longest frame among the samples rather than their average, so a single spike is
// enough to shrink the next batch. It is 0 when the recorder has no capacity.
void GraphicsStateWarmup::GetRecorderFrameAverage(const FrameTimeRecorder& recorder, std::int64_t& maxLag) {
  maxLag = 0;
  if (recorder.capacity() == 0) return;
  std::array<std::int64_t, kRecorderFrames> samples{};
  recorder.CopyTo(samples);
  // The newest slot may hold a frame still being summed; it is left out.
  for (int i = 0; i < kRecorderFrames - 1; ++i) maxLag = std::max(maxLag, samples[static_cast<size_t>(i)]);
}

engine::AsyncTask<bool> GraphicsStateWarmup::WarmUpAsync(std::shared_ptr<const GraphicsStateCollection> collection,
                                                         WarmUpProgress onProgress, engine::CancellationToken ct) {
  if (!collection) co_return true;
  const int total = TotalStates(*collection);
  if (total < 1) co_return true;

  FrameTimeRecorder recorder = FrameTimeRecorder::StartNew(FrameTimeRecorder::kMainThreadFrameTime, kRecorderFrames);
  // Declared after the recorder, so it is destroyed first, while the recorder still exists, on
  // every way out of the coroutine.
  RecorderRelease release{recorder};
  int completedStateCount = 0;
  int batchSize = kMinBatch;
  int lastCompletedForThisCollection = collection->completedWarmupCount();
  try {
    for (;;) {
      if (collection->completedWarmupCount() >= total) co_return true;
      if (ct.IsCancellationRequested()) co_return false;
      if (recorder.valid()) {
        std::int64_t maxLag = 0;
        GetRecorderFrameAverage(recorder, maxLag);
        // Samples are in nanoseconds and the budgets in milliseconds: 20,000,000 becomes 20.
        batchSize = NextBatchSize(batchSize, static_cast<float>(maxLag) * 0.000001f);
      }
      int remaining = total - collection->completedWarmupCount();
      if (remaining < 1) co_return true;

      engine::render::JobHandle job = collection->WarmUpProgressively(std::min(batchSize, remaining));
      // Named, not a temporary: g++ 12 destroys a capturing lambda in a co_await expression twice.
      std::function<bool()> jobDone = [job] { return job.IsCompleted(); };
      co_await engine::Task::WaitUntil(jobDone, engine::LoopStage::Update);

      int newCompleted = collection->completedWarmupCount();
      // The gain of this round alone; zero means that the job finished without warming anything.
      int actuallyWarmed = newCompleted - lastCompletedForThisCollection;
      lastCompletedForThisCollection = newCompleted;
      completedStateCount += actuallyWarmed;
      if (onProgress) {
        float fraction = std::clamp(static_cast<float>(completedStateCount) / static_cast<float>(total), 0.0f, 1.0f);
        onProgress(fraction, completedStateCount, total);
      }
      // Comes before the progress check, so even the last round gives up a frame, and the next
      // measurement includes the frame that carried this batch.
      co_await engine::Task::NextFrame();
      // Another round after one without gain could repeat forever, so the run ends there instead
      // and still counts as done.
      if (actuallyWarmed > 0) continue;
      engine::Debug::LogWarning("[GraphicsStateWarmup] Collection '" + collection->name + "' stopped progressing (" +
                                std::to_string(newCompleted) + "/" + std::to_string(total) + "). " +
                                "Some PSOs may not be warmable on this device/GPU.");
      co_return true;
    }
  } catch (...) {
    // Exceptions from the waits or the progress callback end here: they are logged and the caller
    // gets false instead of a throw.
    engine::Debug::LogException(std::current_exception());
  }
  co_return false;
}
