#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a routine can `co_yield` besides these: `nullptr` (one frame), another Routine (runs it
// nested and waits for it), a started Coroutine (waits for it to end) and a
// std::shared_ptr<AsyncOperation> (waits until it is done).

/// Resumes once `seconds` of game time have passed (scaled; checked after Update, never the same frame).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};

/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};

/// Resumes at the end of this frame (after rendering, before deferred destruction).
struct WaitForEndOfFrame {};

/// Resumes after the next physics step (no steps run while the time scale is 0).
struct WaitForFixedUpdate {};

/// Resumes once the predicate holds: checked at once, then each frame after Update.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

/// Resumes once the predicate no longer holds: checked at once, then each frame after Update.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

}  // namespace engine
