#include "backend/ApiRecords.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend/ApiClientBase.h"
#include "backend/PlayerMapper.h"
#include "engine/data/JsonUtility.h"

namespace {

using engine::JsonUtility;

TEST(BackendRecordsTest, MembersKeepTheirExactNamesAndOrder) {
  EXPECT_EQ(JsonUtility::ToJson(User{1, "DummyPlayer", 10000, false}),
            R"({"id":1,"nickName":"DummyPlayer","money":10000,"isAdsRemoved":false})");
  EXPECT_EQ(JsonUtility::ToJson(SpinPlateRequest{7, "eu1", "77"}), R"({"carID":7,"plateType":"eu1","region":"77"})");
  EXPECT_EQ(JsonUtility::ToJson(BuyCarRequest{7}), R"({"carId":7})");
  EXPECT_EQ(JsonUtility::ToJson(FinishHighwayDto{100, 20, 30, 1.5f}),
            R"({"distance":100,"misses":20,"highSpeed":30,"factor":1.5})");
  EXPECT_EQ(JsonUtility::ToJson(SuccessResponse{}), R"({"success":false,"newMoney":0,"error":""})");
  MigrationData data;
  data.cars = {{"Camry", "{}"}};
  EXPECT_EQ(JsonUtility::ToJson(data),
            R"({"money":0,"nickname":"","cars":[{"carName":"Camry","tuningJSON":"{}"}],"crashCount":0})");

  // Names are matched case by case: a folded "carid" is not the backend's member.
  EXPECT_EQ(JsonUtility::FromJson<BuyCarRequest>(R"({"carID":7})").value().carId, 0);
  EXPECT_EQ(JsonUtility::FromJson<SpinPlateRequest>(R"({"carId":7})").value().carID, 0);
}

TEST(BackendRecordsTest, TuningTravelsAsOneEscapedString) {
  const std::string tuning = R"({"tuners":[{"key":"Wheels","value":"{\"size\":18}"}]})";
  std::string json = JsonUtility::ToJson(UpdateTuningRequest{4, tuning});
  EXPECT_EQ(json, R"({"carId":4,"tuningJSON":"{\"tuners\":[{\"key\":\"Wheels\",\"value\":\"{\\\"size\\\":18}\"}]}"})");
  EXPECT_EQ(JsonUtility::FromJson<UpdateTuningRequest>(json).value().tuningJSON, tuning);
}

TEST(BackendRecordsTest, AuthResponseNestsTheUser) {
  auto parsed = JsonUtility::FromJson<AuthResponse>(R"({"token":"t","user":{"id":1,"nickName":"A","money":5}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->token, "t");
  EXPECT_EQ(parsed->user, (User{1, "A", 5, false}));
  EXPECT_FALSE(JsonUtility::FromJson<AuthResponse>("")) << "empty text is no record";
}

TEST(BackendRecordsTest, MapperWidensAndKeepsOrder) {
  ServerUser user = PlayerMapper::ToDomain(User{2147483647, "N", -5, true});
  EXPECT_EQ(user.UserID, 2147483647);
  EXPECT_EQ(user.Money, -5);
  EXPECT_EQ(user.Nickname, "N");
  EXPECT_TRUE(user.IsAdsRemoved);
  EXPECT_TRUE(user.CreatedAt.empty());
  EXPECT_TRUE(user.LastLogin.empty());

  EXPECT_TRUE(PlayerMapper::ToDomain(std::vector<PlayerCarInfo>{}).empty());
  std::vector<PlayerCarInfo> cars = {{5, "RS7", true, "{}"}, {2, "Camry", false, ""}};
  auto rows = PlayerMapper::ToDomain(cars);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (ServerUserCar{0, 0, 5, true, "{}", 0}));
  EXPECT_EQ(rows[1], (ServerUserCar{0, 0, 2, false, "", 0}));
}

TEST(BackendRecordsTest, VerbTexts) {
  using T = ApiClientBase::RequestType;
  EXPECT_EQ(ApiClientBase::RequestToString(T::Get), "GET");
  EXPECT_EQ(ApiClientBase::RequestToString(T::Post), "POST");
  EXPECT_EQ(ApiClientBase::RequestToString(T::Put), "PUT");
  EXPECT_EQ(ApiClientBase::RequestToString(T::Head), "HEAD");
  EXPECT_EQ(ApiClientBase::RequestToString(T::Patch), "PATCH");
  EXPECT_EQ(ApiClientBase::RequestToString(static_cast<T>(5)), "GET");
  EXPECT_EQ(ApiClientBase::RequestToString(static_cast<T>(-1)), "GET");
  EXPECT_EQ(ApiClientBase::MemberName(T::Patch), "Patch");
}

}  // namespace
