#include "backend/ApiClient.h"

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "engine/core/Application.h"
#include "engine/data/JsonUtility.h"

namespace {

using engine::JsonUtility;

class ApiClientTest : public backendtest::BackendTest {};

TEST_F(ApiClientTest, FailedDataRequestsYieldNoRecord) {
  // Not signed in: the server refuses.
  EXPECT_FALSE(Await(client().GetPlayerData()).has_value());
  EXPECT_FALSE(Await(client().GetPlayerDataFull()).has_value());

  SignIn();
  auto user = Await(client().GetPlayerData());
  ASSERT_TRUE(user);
  EXPECT_EQ(*user, (User{1, "DummyPlayer", 100000, false}));
  auto full = Await(client().GetPlayerDataFull());
  ASSERT_TRUE(full);
  EXPECT_EQ(full->cars.size(), 21u);
}

TEST_F(ApiClientTest, EachOperationReachesItsRoute) {
  SignIn();
  engine::Application::SetVersion("1.4");
  auto version = Await(client().VersionCheck());
  EXPECT_EQ(version, RequestResponse(true, R"({"requiresUpdate":false})")) << "the version travels in a GET body";
  engine::Application::SetVersion("2.0");
  EXPECT_EQ(Await(client().VersionCheck()).response, R"({"requiresUpdate":true})");

  EXPECT_EQ(Await(client().CrashAdd()), RequestResponse(true, "{}"));
  EXPECT_EQ(server().playerData.crashCount, 15);

  EXPECT_TRUE(Await(client().SpinPlate(7, "eu1", "77")).success);
  EXPECT_EQ(server().dummyPlates.lastSpinCarId, 7);
  EXPECT_EQ(server().dummyPlates.lastSpinRegion, "77");
  EXPECT_EQ(server().dummyPlates.lastSpinType, "eu1");

  EXPECT_TRUE(Await(client().BuyCar(3)).success);
  EXPECT_TRUE(server().playerData.cars[3].isOwned);
  EXPECT_TRUE(Await(client().UpdateTuning(3, R"({"tuners":[]})")).success);
  EXPECT_EQ(server().playerData.cars[3].tuningJSON, R"({"tuners":[]})");

  int before = server().playerData.money;
  EXPECT_TRUE(Await(client().AdReward()).success);
  EXPECT_TRUE(Await(client().FinishHighway(FinishHighwayDto{10, 0, 0, 1.0f})).success);
  EXPECT_TRUE(Await(client().RemoveAds(1000)).success);
  EXPECT_EQ(server().playerData.money, before + 1500 + 10 - 1000);

  auto nickname = Await(client().UpdateNickname("Racer77"));
  EXPECT_EQ(nickname, RequestResponse(true, R"({"nickname":"Racer77"})"));

  EXPECT_FALSE(Await(client().MigrateData(MigrationData{})).success) << "the account is not empty";
  EXPECT_EQ(Await(client().BuyCar(3)), RequestResponse(false, "")) << "failures carry no text";
}

TEST_F(ApiClientTest, ConcurrentRequestsAreAnsweredIndependently) {
  SignIn();
  auto first = client().AdReward();
  auto second = client().AdReward();
  auto third = client().CrashAdd();
  harness.StepSeconds(0.6f);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted() && third.IsCompleted());
  EXPECT_TRUE(first.GetResult().success && second.GetResult().success && third.GetResult().success);
  EXPECT_EQ(server().playerData.money, 103000);
}

}  // namespace
