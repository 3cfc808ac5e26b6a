#include "engine/services/AndroidJavaBridge.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/services/AndroidJavaException.h"
#include "support/EngineTest.h"

namespace {

using engine::AndroidJavaBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::JavaCall;
using engine::JavaValue;

class AndroidJavaBridgeTest : public test::EngineTest {};

// Keeps the payloads it receives so that a test can compare them. The any_cast accepts a
// std::string exactly and throws for another type, so the bridge has to deliver messages as
// std::string.
class Listener : public engine::MonoBehaviour {
 public:
  Listener() {
    OnMessage("OnDone", [this](const std::any& value) { received.push_back(std::any_cast<std::string>(value)); });
  }
  std::vector<std::string> received;
};

TEST_F(AndroidJavaBridgeTest, StaticCallsCarryTypedArgumentsAndResults) {
  // The second argument is read as a 64-bit integer, and std::get throws if the caller passed
  // another width. The value 5000000000 does not fit in 32 bits, so a narrowed argument would show
  // up in the joined text.
  AndroidJavaBridge::RegisterStatic("com.example.Plugin", "join", [](const std::vector<JavaValue>& args) {
    return JavaValue{std::get<std::string>(args.at(0)) + std::to_string(std::get<std::int64_t>(args.at(1)))};
  });
  AndroidJavaBridge::RegisterStatic("com.example.Plugin", "nothing", [](const std::vector<JavaValue>&) {
    return JavaValue{};
  });
  AndroidJavaClass plugin("com.example.Plugin");
  EXPECT_EQ(plugin.CallStatic<std::string>("join", std::string("n"), std::int64_t{5000000000}), "n5000000000");
  EXPECT_EQ(plugin.CallStatic<std::string>("nothing"), "") << "a null String reads as empty";
  // The types of these literals decide what is logged: bool, 32-bit integer and float, as the
  // third expected entry lists.
  plugin.CallStatic("nothing", true, 3, 1.5f);
  // The handler runs and returns a string, but the caller asked for an int. The mismatch raises
  // the exception, yet the call still appears as the fourth expected entry.
  EXPECT_THROW(plugin.CallStatic<int>("join", std::string("n"), std::int64_t{1}), AndroidJavaException);

  const std::vector<JavaCall> expected = {
      {"com.example.Plugin", "join", {JavaValue{std::string("n")}, JavaValue{std::int64_t{5000000000}}}},
      {"com.example.Plugin", "nothing", {}},
      {"com.example.Plugin", "nothing", {JavaValue{true}, JavaValue{std::int32_t{3}}, JavaValue{1.5f}}},
      {"com.example.Plugin", "join", {JavaValue{std::string("n")}, JavaValue{std::int64_t{1}}}},
  };
  EXPECT_EQ(AndroidJavaBridge::Calls(), expected);
}

TEST_F(AndroidJavaBridgeTest, MissingMethodsAndThrowingHandlersRaiseJavaExceptions) {
  AndroidJavaClass plugin("com.example.Missing");
  EXPECT_THROW(plugin.CallStatic("init", std::string("x")), AndroidJavaException);
  EXPECT_EQ(AndroidJavaBridge::Calls().size(), 1u) << "recorded although unanswered";

  // An exception thrown by a handler reaches the caller with its text unchanged.
  AndroidJavaBridge::RegisterStatic("com.example.Missing", "init", [](const std::vector<JavaValue>&) -> JavaValue {
    throw AndroidJavaException("java.lang.IllegalStateException: no activity");
  });
  try {
    plugin.CallStatic("init", std::string("x"));
    ADD_FAILURE() << "expected a Java exception";
  } catch (const AndroidJavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no activity");
  }
}

TEST_F(AndroidJavaBridgeTest, PluginMessagesReachObjectsByName) {
  auto* listener = engine::GameObject::Create("Receiver")->AddComponent<Listener>();
  EXPECT_TRUE(AndroidJavaBridge::SendMessageToObject("Receiver", "OnDone", "token|1"));
  // The result tells whether an object of that name was found, not whether it handled the message,
  // so this is true although nothing listens for OnOther.
  EXPECT_TRUE(AndroidJavaBridge::SendMessageToObject("Receiver", "OnOther", "ignored"));
  EXPECT_EQ(listener->received, (std::vector<std::string>{"token|1"}));
  EXPECT_FALSE(AndroidJavaBridge::SendMessageToObject("Nobody", "OnDone", "x"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0) << "a missing handler is silent";
}

TEST_F(AndroidJavaBridgeTest, AResetForgetsHandlersAndCalls) {
  AndroidJavaBridge::RegisterStatic("c", "m", [](const std::vector<JavaValue>&) { return JavaValue{}; });
  AndroidJavaClass("c").CallStatic("m");
  Restart();
  EXPECT_TRUE(AndroidJavaBridge::Calls().empty());
  // The log was emptied and the handler is gone too, so the same call that worked before the
  // restart now throws.
  EXPECT_THROW(AndroidJavaClass("c").CallStatic("m"), AndroidJavaException);
}

}  // namespace
