#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AndroidJavaBridge.h"

namespace engine {

/// Typed calls on a Java object handle; the handle stays owned by the caller.
class AndroidJavaObject {
 public:
  explicit AndroidJavaObject(JavaObject handle) : handle_(handle) {}

  JavaObject handle() const { return handle_; }

  /// Calls a method; results and exceptions as AndroidJavaClass::CallStatic.
  template <class R = void, class... Args>
  R Call(std::string_view method, const Args&... args) const {
    return detail::FromJava<R>(AndroidJavaBridge::Call(handle_, method, std::vector<JavaValue>{detail::ToJava(args)...}),
                               std::string(method));
  }

 private:
  JavaObject handle_;
};

}  // namespace engine
