/*
 * Checks the sign-in component against simulated game services that answer after a delay. Serve()
 * sets up the backend, Place() wakes the component, and stepping the harness lets the fetch it
 * started complete or fail. Results are read from static state: the component's Instance and
 * PlayerId, the RemoteConfigLoader flag and event, and the version rule in GlobalVariables.
 */
#include "startup/Authentication.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/services/GameServices.h"
#include "engine/services/RemoteConfig.h"
#include "startup/GlobalVariables.h"
#include "startup/RemoteConfigLoader.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"

using namespace engine::services;

namespace {

class AuthenticationTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GlobalVariables::LoadHook();
    startuptest::RegisterStartScenes();
    engine::SceneManager::LoadSceneNow(0);
  }
  // Must run before Place(), because waking the component starts the fetch. The half-second delay
  // leaves the fetch pending right after Place(), and the one-second steps in the tests outlast
  // it.
  void Serve(ServicesFailure fail = ServicesFailure::None) {
    GameServicesSetup setup;
    setup.values["Allowed versions"] = {{"versions", {"0.1"}}};
    setup.delaySeconds = 0.5f;
    setup.failAt = fail;
    GameServices::Configure(setup);
  }
  /// An Authentication as the scene holds it: its completion event wired before it wakes.
  Authentication* Place(int* finished) {
    auto* go = engine::GameObject::Create("Authentication");
    go->SetActive(false);
    auto* auth = go->AddComponent<Authentication>();
    // The handler keeps the caller's pointer, so the counter must live until the component has
    // raised the event.
    auth->OnFinished.AddHandler([finished] { ++*finished; });
    go->SetActive(true);
    return auth;
  }
};

TEST_F(AuthenticationTest, StartsTheFetchWithoutWaitingAndStoresThePlayerId) {
  Serve();
  int finished = 0;
  Authentication* auth = Place(&finished);
  EXPECT_EQ(Authentication::Instance(), auth);
  EXPECT_TRUE(Authentication::Finished()) << "set when the fetch was started, not when it ended";
  EXPECT_EQ(finished, 1);
  // No frame has been stepped since Place(), so the fetch is still under way; the one handler is
  // the component's own.
  EXPECT_FALSE(RemoteConfigLoader::Finished);
  EXPECT_EQ(RemoteConfigLoader::OnRemoteConfigLoaded.count(), 1);

  harness.StepSeconds(1.0f);
  ASSERT_EQ(RemoteConfig::requests().size(), 1u);
  EXPECT_TRUE(RemoteConfigLoader::Finished);
  // The served list holds just "0.1", which is not the running version. Without an applied list
  // the answer would be true, as the failed fetch below shows.
  EXPECT_FALSE(GlobalVariables::IsAllowedVersion()) << "the fetched list was applied";
  EXPECT_EQ(Authentication::PlayerId(), "headless-player-0001");
  EXPECT_EQ(engine::EncryptedPrefs::GetString("UserGuid"), "headless-player-0001");
  EXPECT_TRUE(Authentication::GoogleAuthCode.empty());
}

TEST_F(AuthenticationTest, IsKeptAndALaterCopyRemovesItself) {
  Serve();
  int finished = 0;
  Authentication* first = Place(&finished);
  engine::SceneManager::LoadSceneNow(1);
  ASSERT_EQ(Authentication::Instance(), first) << "survives the scene load";
  // A Ref turns empty once its object is destroyed, where a raw pointer would dangle. The copy
  // shares the counter with the first, so a total of 1 proves it never raised its event.
  engine::Ref<Authentication> copy(Place(&finished));
  harness.Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Authentication::Instance(), first);
  EXPECT_EQ(finished, 1) << "the copy runs no start step";
  EXPECT_EQ(RemoteConfigLoader::OnRemoteConfigLoaded.count(), 1);
  harness.StepSeconds(1.0f);
  EXPECT_EQ(RemoteConfig::requests().size(), 1u);

  // Destruction takes effect during the next step, hence the step before the handler count is
  // read.
  engine::Object::Destroy(first->gameObject());
  harness.Step();
  EXPECT_EQ(RemoteConfigLoader::OnRemoteConfigLoaded.count(), 0) << "its handler leaves with it";
}

TEST_F(AuthenticationTest, FailedFetchStillFinishes) {
  // Sign-in comes before the config request, so failing there leaves the request list empty while
  // both completion signals are still given.
  Serve(ServicesFailure::SignIn);
  int finished = 0;
  Place(&finished);
  harness.StepSeconds(1.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(RemoteConfigLoader::Finished);
  EXPECT_TRUE(RemoteConfig::requests().empty());
  EXPECT_TRUE(GlobalVariables::IsAllowedVersion()) << "nothing applied: every version allowed";
  EXPECT_EQ(Authentication::PlayerId(), "");
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "Anonymous sign-in failed"));
}

}  // namespace
