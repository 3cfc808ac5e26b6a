#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A Java argument or result: nothing (void or null), boolean, int, long, float, double, String or float[].
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, std::vector<float>>;

/// One static call made through the bridge, as the bridge received it.
struct JavaCall {
  std::string className;
  std::string method;
  std::vector<JavaValue> args;

  friend bool operator==(const JavaCall&, const JavaCall&) = default;
};

/// The Java side of the Android bridge on this headless build: static methods of named classes
/// are answered by registered handlers (the device's plug-ins), which may throw
/// AndroidJavaException. Every call is recorded, answered or not. Messages that plug-ins send
/// back reach scene objects by name. Cleared by a reset.
class AndroidJavaBridge {
 public:
  using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;

  /// Answers calls of `className.method` with the handler (replacing an earlier one).
  static void RegisterStatic(std::string className, std::string method, StaticMethod handler);
  /// Calls a static method: records it, then runs its handler. A method without a handler throws
  /// AndroidJavaException, as a missing class or method does on the device.
  static JavaValue CallStatic(std::string_view className, std::string_view method, std::vector<JavaValue> args);
  /// Every call so far, oldest first.
  static const std::vector<JavaCall>& Calls();
  static void ClearCalls();

  /// What a plug-in's message to the engine does: sends `method` with the text to the active
  /// object named `objectName` (no receiver needed). False when there is no such object.
  static bool SendMessageToObject(std::string_view objectName, const std::string& method, const std::string& message);
};

}  // namespace engine
