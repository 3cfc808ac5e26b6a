#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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
  /// std::string, where a null String reads as empty, or std::vector<float> for a float[]). Java exceptions arrive as
  /// AndroidJavaException, and so does a result of another type.
  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    JavaValue result = AndroidJavaBridge::CallStatic(className_, method, std::vector<JavaValue>{ToJava(args)...});
    if constexpr (std::is_void_v<R>) {
      return;
    } else {
      if constexpr (std::is_same_v<R, std::string>)
        if (std::holds_alternative<std::monostate>(result)) return {};
      if (auto* value = std::get_if<R>(&result)) return std::move(*value);
      throw AndroidJavaException("java.lang.ClassCastException: unexpected result of " + className_ + "." +
                                 std::string(method));
    }
  }

 private:
  static JavaValue ToJava(bool value) { return value; }
  static JavaValue ToJava(std::int32_t value) { return value; }
  static JavaValue ToJava(std::int64_t value) { return value; }
  static JavaValue ToJava(float value) { return value; }
  static JavaValue ToJava(double value) { return value; }
  static JavaValue ToJava(const std::string& value) { return value; }
  static JavaValue ToJava(std::string_view value) { return std::string(value); }
  static JavaValue ToJava(const char* value) { return std::string(value ? value : ""); }

  std::string className_;
};

}  // namespace engine
