#pragma once

#include <stdexcept>

namespace engine {

/// A Java exception raised by a call through the Android bridge (or a call the bridge cannot make).
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
