#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/AndroidJavaException.h"

namespace engine {

/// A handle of a Java object held through the bridge; id 0 is null. Handles are released by
/// the side that holds them, as with global references.
struct JavaObject {
  std::int32_t id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

/// A Java argument or result: nothing (void or null), boolean, int, long, float, double,
/// String, float[], an object handle, long[], int[] or byte[].
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::vector<float>, JavaObject, std::vector<std::int64_t>, std::vector<std::int32_t>,
                               std::vector<std::uint8_t>>;

/// One call made through the bridge, as the bridge received it; `target` is null for a static call.
struct JavaCall {
  std::string className;
  std::string method;
  std::vector<JavaValue> args;
  JavaObject target{};

  friend bool operator==(const JavaCall&, const JavaCall&) = default;
};

/// The Java side of the Android bridge on this headless build: static methods of named classes
/// and methods of objects are answered by registered handlers (the device's classes and
/// plug-ins), which may throw AndroidJavaException. Every call is recorded, answered or not.
/// Messages that plug-ins send back reach scene objects by name. Cleared by a reset.
class AndroidJavaBridge {
 public:
  using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;
  using InstanceMethod = std::function<JavaValue(JavaObject self, const std::vector<JavaValue>& args)>;

  /// Answers calls of `className.method` with the handler (replacing an earlier one).
  static void RegisterStatic(std::string className, std::string method, StaticMethod handler);
  /// Calls a static method: records it, then runs its handler. A method without a handler throws
  /// AndroidJavaException, as a missing class or method does on the device.
  static JavaValue CallStatic(std::string_view className, std::string_view method, std::vector<JavaValue> args);

  /// Answers `method` on objects of `className`.
  static void RegisterMethod(std::string className, std::string method, InstanceMethod handler);
  /// Calls a method of a live object: recorded like a static call, with the target. A null or
  /// released handle throws as a null reference does; a missing method throws too.
  static JavaValue Call(JavaObject self, std::string_view method, std::vector<JavaValue> args);
  /// A static field's value; reading a field nobody set throws.
  static void SetStaticField(std::string className, std::string field, JavaValue value);
  static JavaValue GetStatic(std::string_view className, std::string_view field);

  /// Whether the device has the class: something answers a static method, a field or a method of it.
  static bool HasClass(std::string_view className);

  /// A new live handle of an object of `className` (what a Java method hands back).
  static JavaObject NewObject(std::string className);
  /// The handle's class; empty for null or released handles.
  static std::string ClassOf(JavaObject object);
  static bool IsLive(JavaObject object);
  /// Releases a handle; releasing null or a released handle does nothing.
  static void Release(JavaObject object);
  /// Handles handed out and not yet released.
  static int LiveObjects();

  /// The class of the game's activity, set by the device.
  static void SetCurrentActivityClass(std::string className);
  /// A new handle of the game's current activity (the caller releases it); null before the
  /// device sets its class.
  static JavaObject CurrentActivity();

  /// Every call so far, oldest first.
  static const std::vector<JavaCall>& Calls();
  static void ClearCalls();

  /// What a plug-in's message to the engine does: sends `method` with the text to the active
  /// object named `objectName` (no receiver needed). False when there is no such object.
  static bool SendMessageToObject(std::string_view objectName, const std::string& method, const std::string& message);
};

namespace detail {

inline JavaValue ToJava(bool value) { return value; }
inline JavaValue ToJava(std::int32_t value) { return value; }
inline JavaValue ToJava(std::int64_t value) { return value; }
inline JavaValue ToJava(float value) { return value; }
inline JavaValue ToJava(double value) { return value; }
inline JavaValue ToJava(const std::string& value) { return value; }
inline JavaValue ToJava(std::string_view value) { return std::string(value); }
inline JavaValue ToJava(const char* value) { return std::string(value ? value : ""); }
inline JavaValue ToJava(JavaObject value) { return value; }
inline JavaValue ToJava(const std::vector<std::int64_t>& value) { return value; }
inline JavaValue ToJava(const std::vector<std::int32_t>& value) { return value; }
inline JavaValue ToJava(const std::vector<float>& value) { return value; }
inline JavaValue ToJava(const std::vector<std::uint8_t>& value) { return value; }

/// The result as R (void, a scalar, std::string where null reads as empty, or JavaObject where
/// null reads as the null handle); another type throws a Java cast exception.
template <class R>
R FromJava(JavaValue result, std::string_view what) {
  if constexpr (std::is_void_v<R>) {
    (void)result;
    (void)what;
    return;
  } else {
    if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, JavaObject>)
      if (std::holds_alternative<std::monostate>(result)) return R{};
    if (auto* value = std::get_if<R>(&result)) return std::move(*value);
    throw AndroidJavaException("java.lang.ClassCastException: unexpected result of " + std::string(what));
  }
}

}  // namespace detail

}  // namespace engine
