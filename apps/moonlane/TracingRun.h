#pragma once

/// A recording run: the tracing tools start after boot so the race draws every car's parts and
/// both headlight states; at the end the showcase's progress is printed. Never in normal play.
class TracingRun {
 public:
  explicit TracingRun(bool asked);
  ~TracingRun();
  TracingRun(const TracingRun&) = delete;
  TracingRun& operator=(const TracingRun&) = delete;

 private:
  bool asked_ = false;
};
