#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class CancellationTokenRegistration;

namespace detail {
/// Shared by a source and its tokens.
struct CancellationState {
  bool canceled = false;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::function<void()>> callbacks;
  /// A linked source's registrations on its parents.
  std::vector<CancellationTokenRegistration> links;

  /// Marks cancelled and runs the callbacks in registration order (once).
  static void Cancel(const std::shared_ptr<CancellationState>& state);
};
}  // namespace detail

/// Ends a callback registered on a token: on destruction or Dispose(). Move-only.
class [[nodiscard]] CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() = default;
  CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
  CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
  ~CancellationTokenRegistration() { Dispose(); }

  /// Removes the callback if it has not run yet. Safe to call twice.
  void Dispose();

 private:
  friend class CancellationToken;
  CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

/// Tells asynchronous work that it should stop. A default token never cancels.
class CancellationToken {
 public:
  CancellationToken() = default;
  /// The token that never cancels.
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  /// Throws OperationCanceledException once cancellation was requested.
  void ThrowIfCancellationRequested() const;

  /// Runs `callback` on cancellation, or at once when it was already requested. Callbacks run in
  /// registration order on the thread that cancels; an exception from one is logged.
  CancellationTokenRegistration Register(std::function<void()> callback) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
