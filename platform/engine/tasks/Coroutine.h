#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineRun;
}

/// The handle StartCoroutine returns: stops the routine (StopCoroutine) or lets another routine
/// wait for it (`co_yield handle`). Copyable; a default one is none. Stays set after the routine ends.
class Coroutine {
 public:
  Coroutine() = default;
  explicit operator bool() const { return set_; }

 private:
  friend struct detail::RoutineRun;
  explicit Coroutine(std::weak_ptr<detail::RoutineRun> run) : run_(std::move(run)), set_(true) {}
  std::weak_ptr<detail::RoutineRun> run_;
  bool set_ = false;
};

}  // namespace engine
