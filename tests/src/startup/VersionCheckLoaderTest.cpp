/*
 * Drives the version check through the loading chain on simulated frames and looks at which scene
 * ends up active. Each test boots the two-scene build list, configures the fake remote config with
 * Serve, then starts the chain, in that order, so the answer is in place before the loader asks.
 * Version 1.0.0 passes when the list names it exactly or is empty or absent. A late or failed
 * answer also lets the player through to the menu, after the loader's wait.
 */
#include "startup/VersionCheckLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/GameServices.h"
#include "engine/services/RemoteConfig.h"
#include "startup/GlobalVariables.h"
#include "startup/LoadingStack.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"

using namespace engine::services;

namespace {

class VersionCheckLoaderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    Boot();
  }
  // Separate from SetUp because the table test has to register the scenes and load the first one
  // again after each Restart.
  void Boot() {
    startuptest::RegisterStartScenes();
    engine::SceneManager::LoadSceneNow(0);
  }
  /// Serves `allowed` (JSON text of the value, or nothing for a missing key) after `delay` seconds.
  void Serve(std::optional<std::string> allowed, float delay = 0.5f, ServicesFailure fail = ServicesFailure::None,
             int origin = 2) {
    GameServicesSetup setup;
    // Without a value the key is left out altogether, which is a different case from serving "{}".
    if (allowed) setup.values["Allowed versions"] = nlohmann::ordered_json::parse(*allowed);
    setup.delaySeconds = delay;
    setup.failAt = fail;
    setup.origin = origin;
    GameServices::Configure(setup);
  }
  void StartChain() {
    auto* go = engine::GameObject::Create("Loading");
    // The object stays inactive until both components are on it and nextScene is set, so the chain
    // begins with its target known.
    go->SetActive(false);
    loader = go->AddComponent<VersionCheckLoader>();
    auto* stack = go->AddComponent<LoadingStack>();
    stack->nextScene = "Menu";
    go->SetActive(true);
  }
  std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }

  engine::Ref<VersionCheckLoader> loader;
};

struct ListCase {
  std::optional<std::string> allowed;
  int origin;
  bool passes;
};

TEST_F(VersionCheckLoaderTest, AllowsOrRefusesByTheFetchedList) {
  const ListCase cases[] = {
      {R"({"versions":["0.9","1.0.0"]})", 2, true},
      {R"({"versions":["1.0"]})", 2, false},
      {R"({"versions":["1.0.0 "]})", 1, false},  // cached origin counts too; exact comparison
      {R"({"versions":[]})", 2, true},
      {R"({})", 0, true},
      {std::nullopt, 2, true},  // missing key reads as "{}"
  };
  for (const auto& c : cases) {
    Restart();
    engine::Debug::SilenceSink();
    Boot();
    Serve(c.allowed, 0.5f, ServicesFailure::None, c.origin);
    StartChain();
    // One second is past the 0.5 s delay and far short of the 7 s limit, so the verdict comes from
    // the fetched list and not from the timeout.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(GlobalVariables::IsAllowedVersion(), c.passes) << c.allowed.value_or("missing");
    harness.StepFrames(2);
    EXPECT_EQ(Scene(), c.passes ? "Menu" : "Start") << c.allowed.value_or("missing");
    if (!c.passes) {
      ASSERT_TRUE(loader);
      EXPECT_TRUE(loader->versionCheck) << "ended by the notice, not the 7 s limit";
    }
  }
}

TEST_F(VersionCheckLoaderTest, EndsAtTheFirstFrameAfterTheAnswer) {
  Serve(R"({"versions":["1.0.0"]})", 0.5f);
  StartChain();
  ASSERT_TRUE(harness.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "Menu"; }, 120));
  EXPECT_LT(engine::Time::realtimeSinceStartup(), 1.0f);
  ASSERT_EQ(RemoteConfig::requests().size(), 1u);
  EXPECT_EQ(RemoteConfig::requests()[0].userAttributes, R"({"expansionFlag":false})");
  EXPECT_EQ(RemoteConfig::requests()[0].appAttributes, R"({"appVersion":"1.0.0"})");
  EXPECT_TRUE(log().Contains("Remote config. Anonymously sign in is successful."));
  EXPECT_TRUE(log().Contains("New settings loaded this session; update values accordingly."));
}

TEST_F(VersionCheckLoaderTest, GivesUpAfterSevenSecondsAndAllows) {
  // The list would refuse 1.0.0, but it arrives only after 30 s, so reaching the menu proves that
  // the timeout allows the version.
  Serve(R"({"versions":["0.1"]})", 30.0f);
  StartChain();
  harness.StepSeconds(6.9f);
  EXPECT_EQ(Scene(), "Start");
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->Active());
  // The first frame past 7 s of real time ends the wait (the menu replaces the loader then).
  ASSERT_TRUE(harness.StepUntil([this] { return !loader || !loader->Active(); }, 60));
  const float ended = engine::Time::realtimeSinceStartup();
  EXPECT_GT(ended, 7.0f);
  EXPECT_LE(ended, 7.0f + harness.delta() + 1e-4f);
  // The scene change needs one more frame after the loader has ended.
  harness.Step();
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(VersionCheckLoaderTest, FailedFetchAllowsAfterTheWait) {
  // The served list excludes 1.0.0 here too, so a fetch that wrongly succeeded would keep the
  // chain in Start.
  Serve(R"({"versions":["0.1"]})", 0.5f, ServicesFailure::Fetch);
  StartChain();
  harness.StepSeconds(7.2f);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_TRUE(log().Contains("could not be fetched"));
}

}  // namespace
