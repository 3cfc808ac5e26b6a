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
/// (wrapping). The only counter the headless engine knows is "CPU Main Thread Frame Time",
/// in nanoseconds, which it samples at the end of every frame as the frame's real length.
class FrameTimeRecorder {
 public:
  static constexpr std::string_view kMainThreadFrameTime = "CPU Main Thread Frame Time";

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
  /// Stops recording. Safe to call twice.
  void Dispose();

  /// Recorders currently running (tests check that every run releases its recorder).
  static int activeCount();

 private:
  std::shared_ptr<detail::FrameTimeRecorderState> state_;
};

}  // namespace engine::render
