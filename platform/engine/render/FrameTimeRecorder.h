#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine::render {

namespace detail {
struct FrameTimeRecorderState;
}

/// A profiler counter recorder: keeps the last `capacity` frame samples of one counter
/// (wrapping), sampled at the end of every frame. The headless engine measures "CPU Total Frame
/// Time" and "CPU Main Thread Frame Time" as the frame's real length in nanoseconds; its other
/// counters (memory, render thread, GPU, draw calls ...) read what SetCounterValue last gave them.
class FrameTimeRecorder {
 public:
  static constexpr std::string_view kMainThreadFrameTime = "CPU Main Thread Frame Time";
  static constexpr std::string_view kTotalFrameTime = "CPU Total Frame Time";

  FrameTimeRecorder() = default;
  /// Starts recording `counter`; an unknown counter or a capacity below 1 gives an invalid recorder.
  static FrameTimeRecorder StartNew(std::string_view counter, int capacity);

  /// True while started and not disposed.
  bool valid() const;
  int capacity() const;
  /// Samples recorded so far, at most the capacity.
  int count() const;
  /// Copies the kept samples, oldest first, into `out` (as many as fit); returns how many.
  int CopyTo(std::span<std::int64_t> out) const;
  /// The newest sample; 0 before the first.
  std::int64_t LastValue() const;
  /// Stops recording. Safe to call twice.
  void Dispose();

  /// Recorders currently running (tests check that every run releases its recorder).
  static int activeCount();
  /// True for the counters the headless engine knows.
  static bool IsKnownCounter(std::string_view counter);
  /// The value a counter that is not measured reports from now on (0 until set).
  static void SetCounterValue(std::string_view counter, std::int64_t value);

 private:
  std::shared_ptr<detail::FrameTimeRecorderState> state_;
};

}  // namespace engine::render
