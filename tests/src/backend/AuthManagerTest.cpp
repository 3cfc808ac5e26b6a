#include "backend/AuthManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "backend/GoogleSignInProvider.h"
#include "backend/MigrationManager.h"
#include "backend/YandexSignInProvider.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"

namespace {

using engine::AndroidJavaBridge;
using engine::JavaValue;
using engine::LogType;
using engine::PlayerPrefs;

const std::string kPlugin(YandexSignInProvider::PluginClass);

class AuthManagerTest : public backendtest::BackendTest {
 protected:
  /// The Yandex plug-in as the device would answer: init and login succeed, getJwt joins its
  /// arguments, signOut does nothing.
  void ScriptPlugin() {
    AndroidJavaBridge::RegisterStatic(kPlugin, "init", [](const std::vector<JavaValue>&) { return JavaValue{}; });
    AndroidJavaBridge::RegisterStatic(kPlugin, "login", [](const std::vector<JavaValue>&) { return JavaValue{}; });
    AndroidJavaBridge::RegisterStatic(kPlugin, "getJwt", [](const std::vector<JavaValue>& args) {
      return JavaValue{"jwt:" + std::get<std::string>(args.at(0)) + ":" + std::to_string(std::get<std::int64_t>(args.at(1)))};
    });
    AndroidJavaBridge::RegisterStatic(kPlugin, "signOut", [](const std::vector<JavaValue>&) { return JavaValue{}; });
  }
  void Throwing(const std::string& method, const std::string& message) {
    AndroidJavaBridge::RegisterStatic(kPlugin, method, [message](const std::vector<JavaValue>&) -> JavaValue {
      throw engine::AndroidJavaException(message);
    });
  }
  /// The plug-in's answer to the login, sent to the callback object.
  static bool Answer(const std::string& message, const std::string& text) {
    return AndroidJavaBridge::SendMessageToObject("YandexCallbackReceiver", message, text);
  }
  static bool ReceiverExists() { return engine::GameObject::Find("YandexCallbackReceiver") != nullptr; }
  int usedSignIn() { return PlayerPrefs::GetInt("UsedSignIn", -1); }
};

TEST_F(AuthManagerTest, GuestSignInKeepsTokenUserAndProvider) {
  EXPECT_TRUE(Await(auth().SignInGuest()));
  EXPECT_EQ(usedSignIn(), 1);
  EXPECT_EQ(auth().JwtToken(), server().DummyJwtToken());
  EXPECT_EQ(auth().CurrentUser(), (User{1, "GuestDummy", 5000, false}));
  EXPECT_TRUE(log().Contains(LogType::Log, "JWT OK! User: GuestDummy ($5000)"));
  // The migration ran after the sign-in: the starting backend account already has data.
  EXPECT_TRUE(log().Contains(LogType::Log, "Account already has data, skipping migration to avoid overwrite."));

  log().Clear();
  EXPECT_FALSE(auth().SignOut()) << "a guest cannot sign out";
  EXPECT_EQ(auth().JwtToken(), server().DummyJwtToken());
  EXPECT_EQ(auth().CurrentUser().nickName, "GuestDummy");
  EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(AuthManagerTest, SignOutOnAFreshInstallIsRefused) {
  EXPECT_FALSE(auth().SignOut());
  EXPECT_TRUE(log().Contains(LogType::Error, "Can't sign out because user is not signed in."));
  for (int provider : {3, 4}) {
    PlayerPrefs::SetInt("UsedSignIn", provider);
    log().Clear();
    EXPECT_FALSE(auth().SignOut());
    EXPECT_EQ(log().Count(LogType::Error), 0);
  }
}

TEST_F(AuthManagerTest, AnswersWithoutATokenAreRefused) {
  for (const char* text : {"{}", "", "not json", R"({"token":"","user":{"id":1}})", R"({"user":{"id":1}})"}) {
    log().Clear();
    EXPECT_FALSE(auth().HandleAuthResponse(text)) << text;
    EXPECT_TRUE(log().Contains(LogType::Error, std::string("Bad response: ") + text)) << text;
    EXPECT_TRUE(auth().JwtToken().empty());
  }
  EXPECT_TRUE(auth().HandleAuthResponse(R"({"token":"t","user":{"nickName":"A","money":7}})"));
  EXPECT_EQ(auth().JwtToken(), "t");
  EXPECT_TRUE(log().Contains(LogType::Log, "JWT OK! User: A ($7)"));
}

TEST_F(AuthManagerTest, BadResponsesAreLoggedWithoutTheirCredentials) {
  struct Case {
    const char* answer;
    const char* logged;
    const char* secret;
  };
  const Case cases[] = {
      {R"({"refreshToken":"r3fresh","user":{"id":1}})", R"({"refreshToken":"***","user":{"id":1}})", "r3fresh"},
      {R"({"token":"", "Access_Token" : "a\"cc3ss", "error":"expired"})",
       R"({"token":"", "Access_Token" : "***", "error":"expired"})", "cc3ss"},
      {R"({"user":{"password":"hunter2"},"jwt":"x"})", R"({"user":{"password":"***"},"jwt":"***"})", "hunter2"},
      {"Unauthorized eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl (expired)", "Unauthorized *** (expired)",
       "c2lnbmF0dXJl"},
      {R"({"user":{"nickName":"tokenist"}})", R"({"user":{"nickName":"tokenist"}})", ""},
      {R"({"body":"{\"token\":\"s3cr3tA\"}"})", R"({"body":"{\"token\":\"***\"}"})", "s3cr3tA"},
      {R"({"tokens":["s3cr3tB","s3cr3tC"],"n":2})", R"({"tokens":[***],"n":2})", "s3cr3t"},
      {R"(Authorization: Bearer s3cr3tD.x-y_z== refused)", R"(Authorization: Bearer *** refused)", "s3cr3tD"},
      {R"({'password': 's3cr3tE'})", R"({'password': '***'})", "s3cr3tE"},
      {R"({"pinSecret": 424242, "ok": false})", R"({"pinSecret": ***, "ok": false})", "424242"},
      {R"({"secret":"unterminated s3cr3tF)", R"({"secret":"***)", "s3cr3tF"},
      {R"({"note":"it's fine", "error":"no"})", R"({"note":"it's fine", "error":"no"})", "\x01"},
  };
  for (const auto& c : cases) {
    log().Clear();
    EXPECT_FALSE(auth().HandleAuthResponse(c.answer)) << c.answer;
    EXPECT_TRUE(log().Contains(LogType::Error, std::string("Bad response: ") + c.logged)) << c.answer;
    for (const auto& entry : log().Entries()) EXPECT_EQ(entry.message.find(c.secret), std::string::npos) << c.answer;
  }
}

TEST_F(AuthManagerTest, GoogleSignInIsNotAvailable) {
  auto task = auth().SignInGoogle();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
  EXPECT_THROW(task.GetResult(), std::logic_error);
  EXPECT_EQ(usedSignIn(), -1);
  EXPECT_TRUE(auth().JwtToken().empty());

  EXPECT_EQ(GoogleSignInProvider().webClientId(),
            "104958273610-k3v9q2m7x1c8r4t6y0p5n2b7w9z3h1d4.apps.googleusercontent.com");
  auto answer = Await(GoogleSignInProvider().AuthenticateWithServer("any"));
  EXPECT_TRUE(answer.first);
  EXPECT_TRUE(auth().HandleAuthResponse(answer.second));
  EXPECT_EQ(auth().CurrentUser(), (User{1, "DummyPlayer", 10000, false}));

  PlayerPrefs::SetInt("UsedSignIn", 2);
  EXPECT_TRUE(auth().SignOut());
  EXPECT_TRUE(auth().JwtToken().empty());
  EXPECT_EQ(auth().CurrentUser(), User{});
  EXPECT_TRUE(log().Contains(LogType::Log, "Signed out"));
  EXPECT_EQ(usedSignIn(), 2) << "kept after signing out";
}

TEST_F(AuthManagerTest, YandexSignInThroughThePlugin) {
  ScriptPlugin();
  auto task = auth().SignInYandex();
  harness.StepSeconds(1.0f);
  EXPECT_FALSE(task.IsCompleted()) << "waits for the plug-in's answer";
  ASSERT_TRUE(ReceiverExists());
  const auto& calls = AndroidJavaBridge::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (engine::JavaCall{kPlugin, "init", {JavaValue{std::string("YandexCallbackReceiver")}}}));
  EXPECT_EQ(calls[1], (engine::JavaCall{kPlugin, "login", {}}));

  ASSERT_TRUE(Answer("OnYandexLoginSuccess", "oauth|9000000000"));
  Answer("OnYandexLoginFailure", "late");  // the first answer decided: the object is already going
  EXPECT_TRUE(Await(std::move(task)));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], (engine::JavaCall{kPlugin, "getJwt", {JavaValue{std::string("oauth")}, JavaValue{std::int64_t{9000000000}}}}));
  EXPECT_EQ(usedSignIn(), 5);
  EXPECT_EQ(auth().CurrentUser(), (User{1, "DummyPlayer", 10000, false}));
  EXPECT_EQ(auth().JwtToken(), server().DummyJwtToken());
  harness.Step();
  EXPECT_FALSE(ReceiverExists()) << "the callback object goes with the attempt";
  EXPECT_EQ(log().Count(LogType::Error), 0);

  EXPECT_TRUE(auth().SignOut());
  EXPECT_EQ(calls.back(), (engine::JavaCall{kPlugin, "signOut", {}}));
  EXPECT_TRUE(auth().JwtToken().empty());
}

TEST_F(AuthManagerTest, YandexSignInFailures) {
  struct Case {
    const char* name;
    const char* message;  // the plug-in's answer; nothing when a call throws first
    std::string text;
    const char* throwing;  // plug-in method that throws "bridge down"
    std::string logged;   // empty: no error logged
  };
  const std::vector<Case> cases = {
      {"failure", "OnYandexLoginFailure", "denied", nullptr, "Yandex SignIn error: denied"},
      {"cancel", "OnYandexLoginCancelled", "closed", nullptr, "Yandex SignIn error: The operation was canceled."},
      {"three parts", "OnYandexLoginSuccess", "a|b|1", nullptr, "Yandex SignIn error: Invalid token data"},
      {"one part", "OnYandexLoginSuccess", "abc", nullptr, "Yandex SignIn error: Invalid token data"},
      {"not a number", "OnYandexLoginSuccess", "abc|x1", nullptr, "Yandex SignIn error: "},
      {"empty number", "OnYandexLoginSuccess", "abc|", nullptr, "Yandex SignIn error: "},
      {"empty jwt", "OnYandexLoginSuccess", "empty|1", nullptr, ""},
      {"getJwt throws", "OnYandexLoginSuccess", "abc|1", "getJwt", "Yandex SignIn error: bridge down"},
      {"init throws", nullptr, "", "init", "Yandex SignIn error: bridge down"},
      {"login throws", nullptr, "", "login", "Yandex SignIn error: bridge down"},
  };
  for (const auto& c : cases) {
    Restart();
    ScriptPlugin();
    AndroidJavaBridge::RegisterStatic(kPlugin, "getJwt", [](const std::vector<JavaValue>& args) {
      return JavaValue{std::get<std::string>(args.at(0)) == "empty" ? std::string() : std::string("jwt")};
    });
    if (c.throwing) Throwing(c.throwing, "bridge down");
    log().Clear();
    auto task = auth().SignInYandex();
    if (c.message) {
      ASSERT_TRUE(Answer(c.message, c.text)) << c.name;
    }
    EXPECT_FALSE(Await(std::move(task))) << c.name;
    EXPECT_TRUE(auth().JwtToken().empty()) << c.name;
    EXPECT_EQ(usedSignIn(), -1) << c.name;
    if (c.logged.empty()) {
      EXPECT_EQ(log().Count(LogType::Error), 0) << c.name;
    } else {
      EXPECT_TRUE(log().Contains(LogType::Error, c.logged)) << c.name;
    }
    harness.Step();
    EXPECT_FALSE(ReceiverExists()) << c.name;
  }
}

TEST_F(AuthManagerTest, YandexTokenNumberParsesLikeTheLibrary) {
  struct Case {
    const char* number;  // the text after the bar
    std::optional<std::int64_t> passed;  // what getJwt receives; none: the sign-in fails
  };
  const Case cases[] = {
      {" 42 ", 42},
      {"\t+7\r\n", 7},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"1,000", std::nullopt},
      {"1.0", std::nullopt},
      {"- 5", std::nullopt},
      {"+", std::nullopt},
  };
  for (const auto& c : cases) {
    Restart();
    ScriptPlugin();
    std::optional<std::int64_t> passed;
    AndroidJavaBridge::RegisterStatic(kPlugin, "getJwt", [&passed](const std::vector<JavaValue>& args) {
      passed = std::get<std::int64_t>(args.at(1));
      return JavaValue{std::string("jwt")};
    });
    auto task = auth().SignInYandex();
    ASSERT_TRUE(Answer("OnYandexLoginSuccess", std::string("oauth|") + c.number)) << c.number;
    EXPECT_EQ(Await(std::move(task)), c.passed.has_value()) << c.number;
    EXPECT_EQ(passed, c.passed) << c.number;
    harness.Step();
  }
}

TEST_F(AuthManagerTest, YandexSignOutErrorIsLogged) {
  ScriptPlugin();
  Throwing("signOut", "no activity");
  PlayerPrefs::SetInt("UsedSignIn", 5);
  EXPECT_TRUE(auth().SignOut());
  EXPECT_TRUE(log().Contains(LogType::Error, "Yandex SignOut failed: no activity"));
}

}  // namespace
