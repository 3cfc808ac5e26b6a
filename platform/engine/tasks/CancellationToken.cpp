/*
 * Delivers cancellation: tokens register callbacks in a shared state, and Cancel drains them on
 * the calling thread. A registration refers to the state weakly and by id, so disposing it after
 * the state is gone does nothing. The state has no lock, so registering, disposing and cancelling
 * must not overlap across threads.
 */
#include "engine/tasks/CancellationToken.h"

#include <exception>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/tasks/OperationCanceledException.h"

namespace engine {
namespace {

void RunCallback(const std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Unknown exception in a cancellation callback");
  }
}

}  // namespace

void detail::CancellationState::Cancel(const std::shared_ptr<CancellationState>& state) {
  if (!state || state->canceled) return;
  // Set before the first callback runs, so a Register made from inside a callback runs at once
  // instead of joining the map being drained.
  state->canceled = true;
  // One at a time: a callback may register or dispose others, or drop the last source.
  auto keep = state;
  while (!keep->callbacks.empty()) {
    // The lowest id is the oldest registration. It leaves the map before it runs, so disposing it
    // from inside its own callback erases nothing.
    auto first = keep->callbacks.begin();
    auto callback = std::move(first->second);
    keep->callbacks.erase(first);
    RunCallback(callback);
  }
  keep->links.clear();
}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationTokenRegistration::Dispose() {
  if (auto state = state_.lock()) state->callbacks.erase(id_);
  state_.reset();
  id_ = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  if (state_->canceled) {
    RunCallback(callback);
    return {};
  }
  std::uint64_t id = state_->nextId++;
  state_->callbacks.emplace(id, std::move(callback));
  return CancellationTokenRegistration(state_, id);
}

}  // namespace engine
