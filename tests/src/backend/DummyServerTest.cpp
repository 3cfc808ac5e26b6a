/*
 * Sends requests to the simulated backend as a signed-in player and compares the answer, the
 * account in playerData and the log with what the rules call for. Call hands a path, verb and body
 * to ProcessRequest and steps frames until the delayed answer arrives; Post, BuyCar and Nickname
 * build the JSON bodies on top of it. Tests also write to playerData directly to set up a balance
 * or an ownership state, so the order of those writes and the requests matters. The plate and name
 * rules are additionally called directly, without a request or its delay.
 */
#include "backend/DummyServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/ApiRecords.h"
#include "BackendTestSupport.h"
#include "backend/DummyPlates.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/JsonUtility.h"

namespace {

using engine::JsonUtility;
using engine::LogType;
using RequestType = ApiClientBase::RequestType;

class DummyServerTest : public backendtest::BackendTest {
 protected:
  // The base SetUp has to come first because SignIn needs its engine. A fatal failure recorded
  // inside SignIn keeps GoogleTest from running the test body, so no test starts without a token.
  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
  }
  // Blocks the test, not the clock: Await steps frames until the answer is there, for at most its
  // default 5 seconds, so callers need not think about the simulated delay.
  RequestResponse Call(const std::string& url, RequestType type, const std::string& body = "") {
    return Await(server().ProcessRequest(url, type, body));
  }
  template <class T>
  RequestResponse Post(const std::string& url, const T& body) {
    return Call(url, RequestType::Post, JsonUtility::ToJson(body));
  }
  RequestResponse BuyCar(int id) { return Post("player/buy-car", BuyCarRequest{id}); }
  // A nickname change goes out as PATCH, so Post cannot be used here; the POST verb on the same
  // path counts as unhandled.
  RequestResponse Nickname(const std::string& name) {
    UpdateNicknameDto body;
    body.nickname = name;
    return Call("player/nickname", RequestType::Patch, JsonUtility::ToJson(body));
  }
  // Meant for accepted requests. A refusal carries an empty response, which holds no balance to
  // parse.
  static int NewMoney(const RequestResponse& answer) {
    return JsonUtility::FromJson<SuccessResponse>(answer.response).value().newMoney;
  }
  // Returns a reference into the live account, so a test can change the car as well as read it.
  // The id doubles as the index, and at() throws for an id outside the list; a negative id turns
  // into a huge index and throws too.
  PlayerCarInfo& car(int id) { return server().playerData.cars.at(static_cast<std::size_t>(id)); }
};

TEST_F(DummyServerTest, StartsWithTheStartingPlayer) {
  const auto& player = server().playerData;
  EXPECT_EQ(player.nickname, "DummyPlayer");
  EXPECT_EQ(player.money, 100000);
  EXPECT_FALSE(player.isAdsRemoved);
  EXPECT_EQ(player.crashCount, 14);
  ASSERT_EQ(player.cars.size(), 21u);
  // Position and carID must agree, since car() indexes by id. Ids 0 and 1 are the two cars owned
  // from the start.
  for (int id = 0; id < 21; ++id) {
    EXPECT_EQ(player.cars[static_cast<std::size_t>(id)].carID, id);
    EXPECT_EQ(player.cars[static_cast<std::size_t>(id)].isOwned, id < 2) << id;
    EXPECT_EQ(player.cars[static_cast<std::size_t>(id)].tuningJSON, "");
  }
  EXPECT_EQ(player.cars[15].name, "CHIRR");
  EXPECT_EQ(server().CarPrices().at(15), 3000000);
  EXPECT_EQ(server().CarNameToId().at("ChargSRT"), 20);
  EXPECT_EQ(server().DummyJwtToken(), "dummy_jwt_token") << "the setting's default";
}

// The delay differs between requests, so several rounds check both bounds. The scaled clock stands
// still meanwhile, which shows that the wait counts real time.
TEST_F(DummyServerTest, AnswersAfterARealTimeDelayOfATenthToHalfASecond) {
  engine::Time::SetTimeScale(0.0f);  // a paused race does not hold the backend up
  for (int i = 0; i < 8; ++i) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    auto task = server().ProcessRequest("player/data", RequestType::Get, "");
    // 0.09 s stays just under the shortest delay, so an answer by now would be too early.
    harness.StepSeconds(0.09f);
    EXPECT_FALSE(task.IsCompleted()) << "never before 0.1 s";
    RunUntilDone(task, 1.0f);
    // The finish is noticed at a frame step, so the upper bound gets one and a half frames of
    // slack: 0.5 + 1.5 / 60 = 0.525 s.
    EXPECT_LE(engine::Time::realtimeSinceStartupAsDouble() - start, 0.5 + 1.5 / 60.0);
    EXPECT_TRUE(task.GetResult().success);
  }
}

TEST_F(DummyServerTest, RefusesEveryRequestWithoutThePlaceholderToken) {
  for (bool otherToken : {false, true}) {
    // SetUp has already signed in; restarting drops that token. The second pass then stores a
    // token that the sign-in manager takes but the server does not accept.
    Restart();  // signed out: no token at all
    if (otherToken) {
      ASSERT_TRUE(auth().HandleAuthResponse(R"({"token":"someone_elses","user":{}})"));
    }
    for (const char* path : {"player/data", "player/data/full", "player/adreward"}) {
      // Clearing per path ties the error found below to this request and not to the one before.
      log().Clear();
      auto type = std::string(path) == "player/adreward" ? RequestType::Post : RequestType::Get;
      EXPECT_EQ(Call(path, type), RequestResponse(false, "")) << path << otherToken;
      EXPECT_TRUE(log().Contains(LogType::Error, "DummyServer: Unauthorized request.")) << path << otherToken;
      EXPECT_FALSE(log().Contains("<color=cyan>Server: </color>")) << "refused before the path is logged";
    }
    // An accepted player/adreward would have added 1500, so an unchanged balance shows the refusal
    // came before any effect.
    EXPECT_EQ(server().playerData.money, 100000);
  }
}

// A route is the exact path together with its verb: a leading slash or the wrong verb misses it.
// These requests do pass the token check, so the path is logged before the error, unlike in the
// unauthorized case.
TEST_F(DummyServerTest, UnknownPathOrVerbIsUnhandled) {
  struct Case {
    std::string url;
    RequestType type;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"player/data", RequestType::Post, "DummyServer: Unhandled request player/data Post"},
      {"player/nickname", RequestType::Post, "DummyServer: Unhandled request player/nickname Post"},
      {"player/buy-car", RequestType::Put, "DummyServer: Unhandled request player/buy-car Put"},
      {"/player/data", RequestType::Get, "DummyServer: Unhandled request /player/data Get"},
      {"player/select-plate", RequestType::Head, "DummyServer: Unhandled request player/select-plate Head"},
  };
  for (const auto& c : cases) {
    log().Clear();
    EXPECT_FALSE(Call(c.url, c.type).success) << c.url;
    EXPECT_TRUE(log().Contains(LogType::Error, c.logged)) << c.url;
    EXPECT_TRUE(log().Contains(LogType::Log, "<color=cyan>Server: </color> " + c.url)) << c.url;
  }
  // The cases above left error entries behind, which would spoil the count of zero below. A POST
  // to player/select-plate is a known route that refuses, so it must fail without an error entry.
  log().Clear();
  EXPECT_FALSE(Call("player/select-plate", RequestType::Post).success) << "always refused";
  EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(DummyServerTest, PlayerDataAnswersTheUserAndTheWholeAccount) {
  auto user = Call("player/data", RequestType::Get);
  ASSERT_TRUE(user.success);
  // Compares the raw text, which pins the member names, such as nickName with a capital N, and
  // their order.
  EXPECT_EQ(user.response, R"({"id":1,"nickName":"DummyPlayer","money":100000,"isAdsRemoved":false})");
  EXPECT_TRUE(log().Contains(LogType::Log, user.response)) << "answered records are logged";

  auto full = Call("player/data/full", RequestType::Get);
  ASSERT_TRUE(full.success);
  auto parsed = JsonUtility::FromJson<PlayerDataResponse>(full.response).value();
  EXPECT_EQ(parsed.cars, server().playerData.cars);
  EXPECT_EQ(parsed.crashCount, 14);
}

// Car 2 costs 40000, so 100000 becomes 60000. Buying also turns its tuning from an empty string
// into an empty JSON object.
TEST_F(DummyServerTest, BuyingACarChargesItsPriceOnce) {
  auto answer = BuyCar(2);
  ASSERT_TRUE(answer.success);
  EXPECT_EQ(NewMoney(answer), 60000);
  EXPECT_TRUE(car(2).isOwned);
  EXPECT_EQ(car(2).tuningJSON, "{}");

  struct Case {
    int id;
    const char* logged;  // nothing for an id without a car
  };
  // The logged word tells whether the car was already owned: True for 2, 0 and 1, False for 15,
  // whose 3000000 exceeds the 60000 left. Ids 21 and -1 lie outside 0 to 20 and are refused
  // without that line.
  for (const Case& c : {Case{2, "Can't buy.True"}, Case{15, "Can't buy.False"}, Case{0, "Can't buy.True"},
                        Case{1, "Can't buy.True"}, Case{21, nullptr}, Case{-1, nullptr}}) {
    log().Clear();
    EXPECT_EQ(BuyCar(c.id), RequestResponse(false, "")) << c.id;
    if (c.logged) {
      EXPECT_TRUE(log().Contains(LogType::Log, c.logged)) << c.id;
    } else {
      EXPECT_FALSE(log().Contains("Can't buy.")) << c.id;
    }
  }
  EXPECT_EQ(server().playerData.money, 60000);
  EXPECT_FALSE(car(15).isOwned);
}

// The payout is the sum of the three amounts times the factor: (100 + 50 + 25) * 1.5 = 262.5, paid
// as 262. A negative factor pays nothing instead of taking money away. In the last case the
// balance stops at 2147483647, so the amount added is that limit less the 100000 already there.
TEST_F(DummyServerTest, FinishHighwayPaysTheRunByTheEarningsRule) {
  struct Case {
    FinishHighwayDto run;
    int added;
  };
  const std::vector<Case> cases = {
      {{100, 50, 25, 1.5f}, 262},
      {{100, 50, 25, -1.0f}, 0},
      {{0, 0, 0, 3.0f}, 0},
      {{2147483647, 1, 0, 1.0f}, 2147483647 - 100000},  // saturates instead of wrapping
  };
  for (const auto& c : cases) {
    // Expected balances count from 100000, so the payout of the previous case has to be undone
    // first.
    server().playerData.money = 100000;
    auto answer = Post("player/finish-highway", c.run);
    ASSERT_TRUE(answer.success);
    EXPECT_EQ(NewMoney(answer), 100000 + c.added) << c.run.factor;
    EXPECT_EQ(server().playerData.money, 100000 + c.added);
  }
}

// Two claims in a row pay 1500 apiece. The time of the last reward is recorded, starting from
// Never(), but does not hold back the second claim.
TEST_F(DummyServerTest, AdRewardsAddUpWithoutLimit) {
  EXPECT_EQ(server().LastAdRewardTime(), LocalClock::Never());
  EXPECT_EQ(NewMoney(Call("player/adreward", RequestType::Post)), 101500);
  EXPECT_EQ(NewMoney(Call("player/adreward", RequestType::Post)), 103000);
  EXPECT_NE(server().LastAdRewardTime(), LocalClock::Never());
}

TEST_F(DummyServerTest, CrashCountAddsOne) {
  // Success without data is an empty JSON object, whereas a refusal has an empty string.
  EXPECT_EQ(Call("player/crash-count", RequestType::Post), RequestResponse(true, "{}"));
  EXPECT_EQ(server().playerData.crashCount, 15);
  EXPECT_TRUE(log().Contains(LogType::Log, "Added CrashCount. CrashCount = 15"));
}

// Tags go before the length is checked: "<b>ab</b>" shrinks to two letters and fails, while
// "<i>Racer77</i>" passes and is stored without its tags. The accepted case stands last because
// the refused ones are compared with the starting name.
TEST_F(DummyServerTest, NicknameIsStrippedAndChecked) {
  struct Case {
    std::string sent;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"<b>ab</b>", false},       // two letters once the tags are gone
      {"  ", false},              // blank
      {"<b></b>", false},         // nothing but tags
      {"abcdefghijklmno", false},  // 15 units
      {"<i>Racer77</i>", true},
  };
  for (const auto& c : cases) {
    auto answer = Nickname(c.sent);
    EXPECT_EQ(answer.success, c.accepted) << c.sent;
    if (!c.accepted) {
      EXPECT_EQ(server().playerData.nickname, "DummyPlayer") << c.sent;
    }
  }
  EXPECT_EQ(server().playerData.nickname, "Racer77");
  EXPECT_TRUE(log().Contains(LogType::Log, "Changed nickname to `Racer77`"));
  EXPECT_EQ(JsonUtility::FromJson<UpdateNicknameResponse>(Nickname("Speedy").response).value().nickname, "Speedy");
}

TEST_F(DummyServerTest, RemoveAdsWantsTheExactPriceOnce) {
  // The request names the price it expects to pay, and 999 is refused although the balance would
  // cover it.
  EXPECT_FALSE(Post("player/remove-ads", RemoveAdsRequest{999}).success);
  EXPECT_FALSE(server().playerData.isAdsRemoved);
  auto answer = Post("player/remove-ads", RemoveAdsRequest{1000});
  ASSERT_TRUE(answer.success);
  EXPECT_EQ(NewMoney(answer), 99000);
  EXPECT_TRUE(server().playerData.isAdsRemoved);
  EXPECT_FALSE(Post("player/remove-ads", RemoveAdsRequest{1000}).success) << "already removed";

  // Clears the flag again so that the refusal below can come from the balance alone, one short of
  // the price.
  server().playerData.isAdsRemoved = false;
  server().playerData.money = 999;
  EXPECT_FALSE(Post("player/remove-ads", RemoveAdsRequest{1000}).success) << "too little money";
  EXPECT_EQ(server().playerData.money, 999);
}

TEST_F(DummyServerTest, ABalanceOfExactlyThePriceIsEnough) {
  server().playerData.money = 1000000;
  // Learns the price from a purchase with plenty of money, so the test holds whatever car 3 costs.
  // The cases then probe both sides of the limit: the price itself buys and leaves 0, one less
  // changes nothing.
  const int price = 1000000 - NewMoney(BuyCar(3));
  ASSERT_GT(price, 0);
  struct Case {
    int money;
    bool bought;
  };
  for (const Case& c : {Case{price, true}, Case{price - 1, false}}) {
    // The purchase that revealed the price, and then the first case, left the car owned; without
    // this the next attempt would be refused for that reason.
    car(3).isOwned = false;
    server().playerData.money = c.money;
    EXPECT_EQ(BuyCar(3).success, c.bought) << c.money;
    EXPECT_EQ(car(3).isOwned, c.bought) << c.money;
    EXPECT_EQ(server().playerData.money, c.bought ? 0 : c.money) << c.money;
  }

  server().playerData.money = 1000;
  EXPECT_TRUE(Post("player/remove-ads", RemoveAdsRequest{1000}).success) << "exactly the price removes the ads";
  EXPECT_EQ(server().playerData.money, 0);
  EXPECT_TRUE(server().playerData.isAdsRemoved);
}

// Versions are compared as text, not as numbers: "1.40" and "1.4" with a trailing space both count
// as different from "1.4". The version travels in the body of a GET request.
TEST_F(DummyServerTest, VersionCheckComparesExactly) {
  for (auto [version, update] : std::vector<std::pair<std::string, bool>>{
           {"1.4", false}, {"1.40", true}, {"1.4 ", true}, {"", true}}) {
    auto answer = Call("version/check", RequestType::Get, JsonUtility::ToJson(VersionCheckRequest{version}));
    ASSERT_TRUE(answer.success);
    EXPECT_EQ(JsonUtility::FromJson<VersionCheckResponse>(answer.response).value().requiresUpdate, update)
        << "'" << version << "'";
  }
}

TEST_F(DummyServerTest, SpinPlateChargesAndAnswersThePlate) {
  auto answer = Post("player/spin-plate", SpinPlateRequest{7, "eu1", "77"});
  ASSERT_TRUE(answer.success);
  auto spin = JsonUtility::FromJson<SpinPlateResponse>(answer.response).value();
  EXPECT_FALSE(spin.plateText.empty());
  // A spin costs 100, taken from the starting 100000.
  EXPECT_EQ(spin.newMoney, 99900);
  EXPECT_EQ(server().dummyPlates.SelectPlate(), std::make_tuple(7, spin.plateText, std::string("eu1"), std::string("77")));

  // Half a second must lie between spins. Waiting it out here makes the unknown template "xx9" the
  // reason for the failure, not the time limit.
  harness.StepSeconds(0.5f);
  log().Clear();
  EXPECT_FALSE(Post("player/spin-plate", SpinPlateRequest{7, "xx9", ""}).success);
  EXPECT_TRUE(log().Contains(LogType::Log, "<color=cyan>Server Plates: </color>: generation failed."));
  EXPECT_TRUE(log().Contains(LogType::Log, "PlateText is empty. Returning null."));
  EXPECT_EQ(server().playerData.money, 99900) << "refunded";
  // The failed spin is not counted.
  EXPECT_EQ(server().dummyPlates.spinCount, 1);
}

// Calls the plates directly, because the delay of ProcessRequest would blur the timing. SpinRandom
// takes the balance by reference and charges it in place; an empty text means no spin.
TEST_F(DummyServerTest, SpinsNeedHalfASecondAndTheirPrice) {
  DummyPlates& plates = server().dummyPlates;
  int money = 1000;
  EXPECT_FALSE(plates.SpinRandom(SpinPlateRequest{1, "us1", ""}, money).empty());
  EXPECT_EQ(money, 900);
  harness.StepSeconds(0.4f);
  EXPECT_TRUE(plates.SpinRandom(SpinPlateRequest{1, "us1", ""}, money).empty()) << "too soon";
  EXPECT_EQ(money, 900) << "nothing charged";
  // 0.4 + 0.1 s reaches the half second since the first spin, so the refused attempt in between
  // did not restart the wait.
  harness.StepSeconds(0.1f);
  EXPECT_FALSE(plates.SpinRandom(SpinPlateRequest{1, "us1", ""}, money).empty());
  EXPECT_EQ(money, 800);

  // Long enough to rule out the time limit, leaving the balance of 99, one below the price, as the
  // reason.
  harness.StepSeconds(1.0f);
  int poor = 99;
  EXPECT_FALSE(plates.CanSpin(poor));
  EXPECT_TRUE(plates.SpinRandom(SpinPlateRequest{1, "us1", ""}, poor).empty());
  EXPECT_EQ(poor, 99);
  EXPECT_EQ(plates.spinCount, 2);
}

// Car 1 is owned from the start and car 2 is not, while 40 is no car at all; the last two are
// refused without storing anything.
TEST_F(DummyServerTest, TuningIsStoredForOwnedCarsOnly) {
  EXPECT_TRUE(Post("player/update-tuning", UpdateTuningRequest{1, R"({"tuners":[]})"}).success);
  EXPECT_EQ(car(1).tuningJSON, R"({"tuners":[]})");
  EXPECT_FALSE(Post("player/update-tuning", UpdateTuningRequest{2, "{}"}).success);
  EXPECT_FALSE(Post("player/update-tuning", UpdateTuningRequest{40, "{}"}).success);
  EXPECT_EQ(car(2).tuningJSON, "");
}

TEST_F(DummyServerTest, MigrationFillsAnEmptyAccountOnce) {
  MigrationData data;
  data.money = 7000;
  data.nickname = "LocalHero";
  data.crashCount = 3;
  // Cars are matched by name: Camry is id 2 and VESTA is id 1. The unknown name is skipped and
  // does not fail the upload.
  data.cars = {{"Camry", R"({"tuners":[{"key":"a","value":"1"}]})"}, {"NoSuchCar", "{}"}, {"VESTA", "{}"}};
  EXPECT_FALSE(Post("player/migrate", data).success) << "the starting player has money and cars";

  // Reset empties money and cars, which is the state a migration requires.
  server().Reset();
  EXPECT_EQ(server().playerData.money, 0);
  EXPECT_EQ(server().playerData.crashCount, 14) << "a reset keeps the crash count";
  EXPECT_EQ(Post("player/migrate", data), RequestResponse(true, "{}"));
  EXPECT_EQ(server().playerData.money, 7000);
  EXPECT_EQ(server().playerData.nickname, "LocalHero");
  EXPECT_EQ(server().playerData.crashCount, 14) << "not taken over";
  EXPECT_TRUE(car(2).isOwned);
  EXPECT_EQ(car(2).tuningJSON, data.cars[0].tuningJSON);
  EXPECT_TRUE(car(1).isOwned);
  EXPECT_FALSE(car(0).isOwned);

  EXPECT_FALSE(Post("player/migrate", data).success) << "the account is no longer empty";
}

// A nickname that breaks the rule is dropped while the request still succeeds. "<b>ab</b>" is too
// short once stripped, the blanks count as empty, and "WayTooLongNickname" has 18 characters where
// 14 is the limit.
TEST_F(DummyServerTest, MigratedNicknameObeysTheNicknameRule) {
  for (const char* name : {"<b>ab</b>", "   ", "WayTooLongNickname"}) {
    // The previous round put money into the account, and a filled account refuses a migration.
    server().Reset();
    MigrationData data;
    data.money = 10;
    data.nickname = name;
    EXPECT_TRUE(Post("player/migrate", data).success) << name;
    EXPECT_EQ(server().playerData.nickname, "DummyPlayer") << name;
    EXPECT_EQ(server().playerData.money, 10) << "the rest still moves";
  }
  server().Reset();
  MigrationData tagged;
  tagged.nickname = "<b>Drifter</b>";
  EXPECT_TRUE(Post("player/migrate", tagged).success);
  EXPECT_EQ(server().playerData.nickname, "Drifter") << "stripped like a nickname change";
}

// Text that is not JSON and an empty body both end as a refusal, not as a request with default
// values. The balance check afterwards shows that none of them paid or charged anything.
TEST_F(DummyServerTest, MalformedBodiesAreRefused) {
  for (const char* path : {"player/buy-car", "player/finish-highway", "player/migrate", "player/remove-ads"}) {
    EXPECT_FALSE(Call(path, RequestType::Post, "not json").success) << path;
    EXPECT_FALSE(Call(path, RequestType::Post, "").success) << path;
  }
  EXPECT_EQ(server().playerData.money, 100000);
}

// A name needs 3 to 14 UTF-16 units, must not be blank and must hold no tag. Units are neither
// bytes nor visible characters: each of these emoji takes two, so two of them give 4 and pass,
// while eight give 16 and fail.
TEST_F(DummyServerTest, NameRules) {
  struct Case {
    std::string name;
    bool ok;
  };
  for (const auto& c : std::vector<Case>{{"abc", true},
                                         {"ab", false},
                                         {"abcdefghijklmn", true},
                                         {"abcdefghijklmno", false},
                                         {"\t\n ", false},
                                         {"", false},
                                         {"a<b>c", false},
                                         {"Ёжик", true},
                                         {"😀😀", true},  // four UTF-16 units
                                         {"😀😀😀😀😀😀😀😀", false}}) {
    EXPECT_EQ(DummyServer::CheckName(c.name), c.ok) << c.name;
  }
  EXPECT_EQ(DummyServer::StripHTML("<b>bold</b> <a href='x'>link</a>"), "bold link");
  EXPECT_EQ(DummyServer::StripHTML("a<b\nc>d"), "a<b\nc>d") << "a tag never spans a line";
  // Whatever stands between < and > on one line counts as a tag, so "< 2 >" goes and the spaces on
  // both sides of it remain.
  EXPECT_EQ(DummyServer::StripHTML("1 < 2 > 0"), "1  0");
  EXPECT_FALSE(DummyServer::ContainsHTMLTags(""));
  EXPECT_TRUE(DummyServer::ContainsHTMLTags("x<>y"));
  EXPECT_FALSE(DummyServer::ContainsHTMLTags("a < b"));
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(DummyServer::GetRandomPlayerName().rfind("Player ", 0), 0u);
}

}  // namespace
