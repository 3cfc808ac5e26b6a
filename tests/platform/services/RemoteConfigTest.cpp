/*
 * Covers fetching remote configuration together with the service start-up and anonymous sign-in
 * around it. A setup describes the pretend server: its values, its delay and the step that should
 * fail. A fetch started after configuring completes in a later frame, applies its values, then
 * notifies the handlers. The state is static, so tests that need a fresh start call Restart and
 * configure again. The last test reads the same setup from a JSON file.
 */
#include "engine/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Time.h"
#include "engine/data/DataPaths.h"
#include "engine/services/GameServices.h"
#include "engine/services/PlayerAuthentication.h"
#include "support/EngineTest.h"

using namespace engine::services;

namespace {

class RemoteConfigTest : public test::EngineTest {
 protected:
  // The values hold one object and one plain string, because GetJson returns them differently: the
  // object as compact JSON, the string as its bare text.
  static GameServicesSetup Setup(float delay, ServicesFailure fail = ServicesFailure::None) {
    GameServicesSetup setup;
    setup.values["Allowed versions"] = {{"versions", {"1.0.0"}}};
    setup.values["Greeting"] = "hello";
    setup.origin = 1;
    setup.delaySeconds = delay;
    setup.failAt = fail;
    return setup;
  }
};

TEST_F(RemoteConfigTest, FetchAnswersAfterItsRealTimeDelay) {
  GameServices::Configure(Setup(0.5f));
  std::vector<int> origins;
  std::vector<std::string> seenByHandler;
  RemoteConfig::FetchCompleted.AddHandler([&](const ConfigResponse& response) {
    origins.push_back(response.requestOrigin);
    // Reading the value inside the handler, and not after the fetch, is what proves that the
    // values are in place before the notice goes out.
    seenByHandler.push_back(RemoteConfig::GetJson("Allowed versions", "{}"));
  });
  EXPECT_EQ(RemoteConfig::GetJson("Allowed versions", "{}"), "{}") << "nothing applied before a fetch";

  auto fetch = RemoteConfig::FetchConfigsAsync(R"({"expansionFlag":false})", R"({"appVersion":"1.0.0"})");
  // The request is recorded as soon as the fetch starts, before its delay has passed.
  ASSERT_EQ(RemoteConfig::requests().size(), 1u);
  EXPECT_EQ(RemoteConfig::requests()[0].userAttributes, R"({"expansionFlag":false})");
  EXPECT_EQ(RemoteConfig::requests()[0].appAttributes, R"({"appVersion":"1.0.0"})");

  // At 0.45 s the 0.5 s delay is still running; the next 0.1 s brings it to 0.55 s and completes
  // the fetch.
  harness.StepSeconds(0.45f);
  EXPECT_FALSE(fetch.IsCompleted());
  EXPECT_TRUE(origins.empty());
  harness.StepSeconds(0.1f);
  ASSERT_TRUE(fetch.IsCompleted());
  // Rethrows if the fetch failed, so a fault ends the test here with its own message.
  fetch.GetResult();
  EXPECT_EQ(origins, std::vector<int>{1});
  EXPECT_EQ(seenByHandler, std::vector<std::string>{R"({"versions":["1.0.0"]})"}) << "values applied before the notice";
  EXPECT_EQ(RemoteConfig::GetJson("Greeting", ""), "hello") << "a string value reads as its text";
  EXPECT_EQ(RemoteConfig::GetJson("Missing", "fallback"), "fallback");
}

TEST_F(RemoteConfigTest, DelayCountsRealTimeNotGameTime) {
  GameServices::Configure(Setup(1.0f));
  // With the time scale at 0 scaled time stands still, so a delay measured in it would not elapse
  // in the 1.05 s stepped below.
  engine::Time::SetTimeScale(0);
  auto fetch = RemoteConfig::FetchConfigsAsync("{}", "{}");
  harness.StepSeconds(1.05f);
  EXPECT_TRUE(fetch.IsCompleted());
}

TEST_F(RemoteConfigTest, EachSimulatedOutageBreaksItsStep) {
  // One row per outage, with the single step that is expected to fault; the other two must still
  // succeed.
  struct Case {
    ServicesFailure fail;
    bool initFails, signInFails, fetchFails;
  };
  const Case cases[] = {
      {ServicesFailure::None, false, false, false},
      {ServicesFailure::Initialize, true, false, false},
      {ServicesFailure::SignIn, false, true, false},
      {ServicesFailure::Fetch, false, false, true},
  };
  for (const auto& c : cases) {
    // Clears the sign-in, applied values and handlers of the previous row, which would otherwise
    // make a failing step look successful.
    Restart();
    GameServices::Configure(Setup(0.2f, c.fail));
    int notices = 0;
    RemoteConfig::FetchCompleted.AddHandler([&](const ConfigResponse&) { ++notices; });
    auto init = GameServices::InitializeAsync();
    auto signIn = PlayerAuthentication::SignInAnonymouslyAsync();
    // The three operations start side by side without awaiting one another, so a failed
    // initialisation does not stop the sign-in or the fetch.
    auto fetch = RemoteConfig::FetchConfigsAsync("{}", "{}");
    EXPECT_FALSE(init.IsCompleted()) << "initialisation completes in a later frame";
    harness.StepSeconds(0.3f);
    ASSERT_TRUE(init.IsCompleted() && signIn.IsCompleted() && fetch.IsCompleted());
    EXPECT_EQ((init.Status() == engine::TaskStatus::Faulted), c.initFails) << static_cast<int>(c.fail);
    EXPECT_EQ(GameServices::isInitialized(), !c.initFails);
    EXPECT_EQ((signIn.Status() == engine::TaskStatus::Faulted), c.signInFails);
    EXPECT_EQ(PlayerAuthentication::IsSignedIn(), !c.signInFails);
    EXPECT_EQ(PlayerAuthentication::PlayerId(), c.signInFails ? "" : "headless-player-0001");
    EXPECT_EQ((fetch.Status() == engine::TaskStatus::Faulted), c.fetchFails);
    // Handlers hear of successful fetches only; a failed one is visible through its task alone.
    EXPECT_EQ(notices, c.fetchFails ? 0 : 1);
    if (c.fetchFails) {
      EXPECT_THROW(fetch.GetResult(), std::runtime_error);
      EXPECT_EQ(RemoteConfig::GetJson("Allowed versions", "{}"), "{}") << "a failed fetch applies nothing";
    }
  }
}

TEST_F(RemoteConfigTest, AHandlerThatThrowsFailsTheFetch) {
  GameServices::Configure(Setup(0));
  RemoteConfig::FetchCompleted.AddHandler([](const ConfigResponse&) { throw std::runtime_error("bad value"); });
  auto fetch = RemoteConfig::FetchConfigsAsync("{}", "{}");
  // The handler's exception must not escape from stepping the frames; it is stored in the fetch
  // and comes out of GetResult.
  harness.StepFrames(2);
  ASSERT_TRUE(fetch.IsCompleted());
  EXPECT_THROW(fetch.GetResult(), std::runtime_error);
}

TEST_F(RemoteConfigTest, SetupIsReadFromTheConfigResource) {
  namespace fs = std::filesystem;
  fs::path assets = dataDir() / "assets";
  fs::create_directories(assets / "config");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before LoadSetup reads it.
  std::ofstream(assets / "config" / "remote_config.json")
      << R"({"values":{"Allowed versions":{"versions":["2.0"]}},"origin":0,"delaySeconds":7.5,)"
         R"("failAt":"signIn","signedIn":true,"playerId":"p-7"})";
  engine::DataPaths::SetAssetsDir(assets);
  GameServicesSetup setup = GameServices::LoadSetup();
  EXPECT_EQ(setup.values.dump(), R"({"Allowed versions":{"versions":["2.0"]}})");
  EXPECT_EQ(setup.origin, 0);
  EXPECT_EQ(setup.delaySeconds, 7.5f);
  EXPECT_EQ(setup.failAt, ServicesFailure::SignIn);
  EXPECT_TRUE(setup.signedIn);
  EXPECT_EQ(setup.playerId, "p-7");
  // Loading the setup is enough to apply its signedIn flag and player id; no sign-in call is made
  // in this test.
  EXPECT_TRUE(PlayerAuthentication::IsSignedIn()) << "a device signed in before any sign-in";
  EXPECT_EQ(PlayerAuthentication::PlayerId(), "p-7");

  // Valid JSON, but an array where an object is needed. It falls back to the defaults, among them
  // a delay of 0.5 s, without throwing.
  std::ofstream(assets / "config" / "remote_config.json", std::ios::trunc) << "[1, 2]";
  Restart();
  // The assets directory is set again after the restart so that the load reads the file just
  // rewritten.
  engine::DataPaths::SetAssetsDir(assets);
  GameServicesSetup defaults = GameServices::LoadSetup();
  EXPECT_EQ(defaults.values.dump(), "{}") << "an unusable file gives the defaults";
  EXPECT_EQ(defaults.delaySeconds, 0.5f);
  EXPECT_EQ(defaults.failAt, ServicesFailure::None);
}

}  // namespace
