#pragma once

#include <initializer_list>
#include <memory>

#include "engine/tasks/CancellationToken.h"

namespace engine {

class Object;

/// Cancels the tokens it hands out. Copies share one source (compare them with ==).
class CancellationTokenSource {
 public:
  CancellationTokenSource();

  /// A source that is cancelled when any of the tokens is (at once if one already is).
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
  static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b) {
    return CreateLinkedTokenSource({a, b});
  }

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->canceled; }
  /// Requests cancellation: the registered callbacks run now, in registration order. Once only.
  void Cancel();
  /// Lets go of the links to parent tokens. Does not cancel; tokens already handed out stay valid.
  void Dispose();

  friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) {
    return a.state_ == b.state_;
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

/// A token cancelled when the object (a component or a game object) is really destroyed.
/// One source per object; a null object gives an already cancelled token.
CancellationToken GetCancellationTokenOnDestroy(Object* object);

}  // namespace engine
