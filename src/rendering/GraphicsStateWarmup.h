#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/GraphicsStateCollection.h"

/// Progress of a warm-up: (fraction 0..1, states completed in this run, states in total).
using WarmUpProgress = std::function<void(float fraction, int completed, int total)>;

/// Creates the pipeline states of one recorded collection in batches sized by the main
/// thread's recent frame times, one frame apart, so the warm-up never stalls the screen.
class GraphicsStateWarmup {
 public:
  static constexpr int kMinBatch = 32;
  static constexpr int kMaxBatch = 256;
  static constexpr int kBatchStep = 32;
  static constexpr int kRecorderFrames = 15;

  /// True when there is nothing to warm, when every state is warm, or when a batch made no
  /// progress; false when cancelled (checked before each batch) or on an exception (logged).
  static engine::AsyncTask<bool> WarmUpAsync(std::shared_ptr<const engine::render::GraphicsStateCollection> collection,
                                             WarmUpProgress onProgress, engine::CancellationToken ct);
  /// The largest of the first 14 recorded frame times in nanoseconds (0 when nothing is recorded).
  static void GetRecorderFrameAverage(const engine::render::FrameTimeRecorder& recorder, std::int64_t& maxLag);
  /// The next batch size for the largest recent frame time: smaller above 28.333334 ms, larger
  /// below 16.666666 ms, unchanged between (bounds included) or without a reading.
  static int NextBatchSize(int batchSize, float maxLagMs);
};
