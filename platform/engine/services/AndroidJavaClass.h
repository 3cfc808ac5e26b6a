#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"

namespace engine {

/// A Java class reached through the Android bridge by static calls with typed arguments.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

  const std::string& className() const { return className_; }

  /// Calls a static method; R is the Java result (void, bool, int32, int64, float, double,
  /// std::string where a null String reads as empty, std::vector<float> for a float[], or
  /// JavaObject). Java exceptions arrive as AndroidJavaException, and so does a result of another type.
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    return detail::FromJava<R>(
        AndroidJavaBridge::CallStatic(className_, method, std::vector<JavaValue>{detail::ToJava(args)...}),
        className_ + "." + std::string(method));
  }

  /// Reads a static field.
  template <class R>
  R GetStatic(std::string_view field) const {
    return detail::FromJava<R>(AndroidJavaBridge::GetStatic(className_, field), className_ + "." + std::string(field));
  }

 private:
  std::string className_;
};

}  // namespace engine
