#include "engine/services/AndroidJavaBridge.h"

#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/services/AndroidJavaException.h"

namespace engine {

namespace {

using Key = std::pair<std::string, std::string>;

struct BridgeState {
  std::map<Key, AndroidJavaBridge::StaticMethod, std::less<>> methods;
  std::map<Key, AndroidJavaBridge::InstanceMethod, std::less<>> instanceMethods;
  std::map<Key, JavaValue, std::less<>> fields;
  /// Live handles and their classes.
  std::map<std::int32_t, std::string> objects;
  std::int32_t nextObject = 0;
  std::string activityClass;
  std::vector<JavaCall> calls;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

const bool registered = OnReset([] { State() = BridgeState{}; });

}  // namespace

void AndroidJavaBridge::RegisterStatic(std::string className, std::string method, StaticMethod handler) {
  State().methods[{std::move(className), std::move(method)}] = std::move(handler);
}

JavaValue AndroidJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                        std::vector<JavaValue> args) {
  auto& state = State();
  state.calls.push_back(JavaCall{std::string(className), std::string(method), args});
  auto found = state.methods.find(std::pair<std::string, std::string>(className, method));
  if (found == state.methods.end())
    throw AndroidJavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + " in class " +
                               std::string(className));
  // Copy: a handler may register or replace methods while it runs.
  StaticMethod handler = found->second;
  return handler(args);
}

bool AndroidJavaBridge::HasClass(std::string_view className) {
  const auto& state = State();
  const auto in = [&](const auto& map) {
    for (const auto& [key, value] : map)
      if (key.first == className) return true;
    return false;
  };
  return in(state.methods) || in(state.instanceMethods) || in(state.fields);
}

void AndroidJavaBridge::RegisterMethod(std::string className, std::string method, InstanceMethod handler) {
  State().instanceMethods[{std::move(className), std::move(method)}] = std::move(handler);
}

JavaValue AndroidJavaBridge::Call(JavaObject self, std::string_view method, std::vector<JavaValue> args) {
  auto& state = State();
  auto object = state.objects.find(self.id);
  const std::string className = object == state.objects.end() ? std::string() : object->second;
  state.calls.push_back(JavaCall{className, std::string(method), args, self});
  if (className.empty())
    throw AndroidJavaException("java.lang.NullPointerException: " + std::string(method) + " on a null object");
  auto found = state.instanceMethods.find(Key(className, method));
  if (found == state.instanceMethods.end())
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + " in class " + className);
  InstanceMethod handler = found->second;
  return handler(self, args);
}

void AndroidJavaBridge::SetStaticField(std::string className, std::string field, JavaValue value) {
  State().fields[{std::move(className), std::move(field)}] = std::move(value);
}

JavaValue AndroidJavaBridge::GetStatic(std::string_view className, std::string_view field) {
  auto& fields = State().fields;
  auto found = fields.find(Key(className, field));
  if (found == fields.end())
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field " + std::string(field) + " in class " +
                               std::string(className));
  return found->second;
}

JavaObject AndroidJavaBridge::NewObject(std::string className) {
  auto& state = State();
  const JavaObject object{++state.nextObject};
  state.objects[object.id] = std::move(className);
  return object;
}

std::string AndroidJavaBridge::ClassOf(JavaObject object) {
  auto& objects = State().objects;
  auto found = objects.find(object.id);
  return found == objects.end() ? std::string() : found->second;
}

bool AndroidJavaBridge::IsLive(JavaObject object) { return State().objects.count(object.id) > 0; }

void AndroidJavaBridge::Release(JavaObject object) { State().objects.erase(object.id); }

int AndroidJavaBridge::LiveObjects() { return static_cast<int>(State().objects.size()); }

void AndroidJavaBridge::SetCurrentActivityClass(std::string className) {
  State().activityClass = std::move(className);
}

JavaObject AndroidJavaBridge::CurrentActivity() {
  const std::string& className = State().activityClass;
  return className.empty() ? JavaObject{} : NewObject(className);
}

const std::vector<JavaCall>& AndroidJavaBridge::Calls() { return State().calls; }

void AndroidJavaBridge::ClearCalls() { State().calls.clear(); }

bool AndroidJavaBridge::SendMessageToObject(std::string_view objectName, const std::string& method,
                                            const std::string& message) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Debug::LogWarning("SendMessage: object " + std::string(objectName) + " not found!");
    return false;
  }
  target->SendMessage(method, message, SendMessageOptions::DontRequireReceiver);
  return true;
}

}  // namespace engine
