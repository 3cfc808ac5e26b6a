#pragma once

#include <stdexcept>

namespace engine {

/// The outcome of a cancelled task or wait. Its own type, so code can tell it from a failure.
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

}  // namespace engine
