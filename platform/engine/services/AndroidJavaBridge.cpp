#include "engine/services/AndroidJavaBridge.h"

#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/services/AndroidJavaException.h"

namespace engine {

namespace {

struct BridgeState {
  std::map<std::pair<std::string, std::string>, AndroidJavaBridge::StaticMethod, std::less<>> methods;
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
