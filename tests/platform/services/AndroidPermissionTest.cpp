/*
 * Plays the user answering Android permission prompts and checks which callback each answer
 * reaches. Requests queue up until AnswerOldest settles the one at the front, and a grant is
 * remembered for later queries. A separate test covers when the Java bridge reports a class as
 * present.
 */
#include "engine/services/AndroidPermission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/AndroidJavaBridge.h"
#include "support/EngineTest.h"

namespace {

using engine::AndroidPermission;

class AndroidPermissionTest : public test::EngineTest {};

TEST_F(AndroidPermissionTest, PromptsAreAnsweredOldestFirstAndAGrantSticks) {
  constexpr const char* camera = "android.permission.CAMERA";
  std::vector<std::string> answers;
  const auto ask = [&](const char* tag) {
    AndroidPermission::Callbacks c;
    // The callbacks run after ask has returned, so tag is captured by value, while answers is
    // captured by reference and outlives them.
    c.granted = [&answers, tag](const std::string& p) { answers.push_back(std::string(tag) + " granted " + p); };
    c.denied = [&answers, tag](const std::string&) { answers.push_back(std::string(tag) + " denied"); };
    c.dismissed = [&answers, tag](const std::string&) { answers.push_back(std::string(tag) + " dismissed"); };
    AndroidPermission::RequestUserPermission(camera, c);
  };
  EXPECT_FALSE(AndroidPermission::HasUserAuthorizedPermission(camera));
  ask("a");
  ask("b");
  ask("c");
  // Three requests for one permission stay three prompts. The answers go to a, b and c in turn,
  // and the permission stays unauthorized until c is granted.
  EXPECT_TRUE(AndroidPermission::AnswerOldest(AndroidPermission::Answer::Dismissed));
  EXPECT_TRUE(AndroidPermission::AnswerOldest(AndroidPermission::Answer::Denied));
  EXPECT_FALSE(AndroidPermission::HasUserAuthorizedPermission(camera));
  EXPECT_TRUE(AndroidPermission::AnswerOldest(AndroidPermission::Answer::Granted));
  EXPECT_FALSE(AndroidPermission::AnswerOldest(AndroidPermission::Answer::Granted)) << "no prompt is up";
  EXPECT_EQ(answers, (std::vector<std::string>{"a dismissed", "b denied", "c granted " + std::string(camera)}));
  EXPECT_TRUE(AndroidPermission::HasUserAuthorizedPermission(camera));
  // Authorization can also be set directly, here to withdraw the grant without any prompt.
  AndroidPermission::SetAuthorized(camera, false);
  EXPECT_FALSE(AndroidPermission::HasUserAuthorizedPermission(camera));
}

TEST_F(AndroidPermissionTest, AClassIsThereWhenSomethingOfItAnswers) {
  EXPECT_FALSE(engine::AndroidJavaBridge::HasClass("com.example.Plugin"));
  engine::AndroidJavaBridge::RegisterMethod("com.example.Plugin", "run", [](engine::JavaObject, const auto&) {
    return engine::JavaValue{};
  });
  EXPECT_TRUE(engine::AndroidJavaBridge::HasClass("com.example.Plugin"));
  // A static field alone is enough to make a class present, just as a registered method is.
  engine::AndroidJavaBridge::SetStaticField("com.example.Other", "X", std::int32_t{1});
  EXPECT_TRUE(engine::AndroidJavaBridge::HasClass("com.example.Other"));
  // The whole class name has to match; a package prefix of known classes does not count.
  EXPECT_FALSE(engine::AndroidJavaBridge::HasClass("com.example"));
}

}  // namespace
