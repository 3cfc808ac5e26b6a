/*
 * Answers account requests from one player held in memory. ProcessRequest waits, compares the
 * sign-in manager's token with its own, and hands path, verb and body to Route, which picks a
 * handler from a table. Handlers that take a body parse it first, check their rules, then change
 * playerData and return JSON. A refusal is a failure with an empty body and leaves money and cars
 * as they were. The starting car table supplies the ids, prices and names that buying and
 * migrating look up.
 */
#include "backend/DummyServer.h"

#include <array>
#include <memory>
#include <optional>

#include "account/Earnings.h"
#include "backend/AuthManager.h"
#include "backend/Server.h"
#include "community/TextFilter.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "engine/core/Reset.h"
#include "engine/math/Saturating.h"
#include "engine/tasks/Task.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Settings.h"
#include "engine/text/LogText.h"
#include "engine/text/Regex.h"
#include "engine/text/Utf16.h"

namespace {

using RequestType = ApiClientBase::RequestType;

// The slot is a function-local static, so it is built on first use and does not depend on the
// order in which globals are initialised.
std::unique_ptr<DummyServer>& Current() {
  static std::unique_ptr<DummyServer> current;
  return current;
}

// Initialising this constant registers the callback at load time. A reset destroys the server, so
// references obtained from Instance must not be kept across it; the next Instance call builds a
// new one.
const bool registered = engine::OnReset([] { Current().reset(); });

constexpr std::string_view kDefaultToken = "dummy_jwt_token";

struct StartingCar {
  std::string_view name;
  bool owned;
  int price;
};

// The position in this table is the car id: Infiniti is 0, Camry is 2. Inserting or reordering
// rows therefore changes the ids that requests carry. The size must follow the number of rows,
// since missing rows would become cars with empty names.
constexpr std::array<StartingCar, 21> kStartingCars{{
    {"Infiniti", true, 0},       {"VESTA", true, 0},          {"Camry", false, 40000},
    {"MB_w204", false, 50000},   {"M5_E60", false, 60000},    {"M4_F82", false, 70000},
    {"Lyasyang", false, 90000},  {"IS24", false, 90000},      {"MB_w140", false, 95000},
    {"MB_w222", false, 150000},  {"MB_E63", false, 150000},   {"M5_F90", false, 150000},
    {"M5_F90_REST", false, 155000}, {"RS7", false, 160000},   {"M5_G90", false, 200000},
    {"CHIRR", false, 3000000},   {"Rols", false, 1000000},    {"TurboS911", false, 150000},
    {"GolfR2025", false, 50000}, {"NSN400Z", false, 55000},   {"ChargSRT", false, 90000},
}};

// A tag is "<", as little as possible up to ">", never across a line feed.
constexpr std::u16string_view kTagPattern = u"<[^\\n]*?>";
// Blank: nothing but white space (the backend's white-space set, vertical tab and NEL included).
constexpr std::u16string_view kBlankPattern = u"^[\\t\\n\\x{000B}\\f\\r\\x{0085}\\p{Z}]*$";

// Compiled once: the expressions are fixed and hold no state between searches.
const engine::text::Regex& TagRegex() {
  // The compiled result is dereferenced directly, so an edited pattern has to remain valid; the
  // same holds for the blank pattern.
  static const auto regex = engine::text::Regex::Compile(kTagPattern);
  return *regex;
}

const engine::text::Regex& BlankRegex() {
  static const auto regex = engine::text::Regex::Compile(kBlankPattern);
  return *regex;
}

template <class T>
std::optional<T> ParseBody(const std::string& body) {
  // A missing or malformed body is refused like any other bad request.
  try {
    return engine::JsonUtility::FromJson<T>(body);
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
}

template <class T>
RequestResponse Answer(const T& record) {
  std::string json = engine::JsonUtility::ToJson(record);
  // Logged before the string is moved into the answer, as its content is unspecified afterwards.
  engine::Debug::Log(json);
  return {true, std::move(json)};
}

RequestResponse Failure() { return {false, ""}; }

}  // namespace

DummyServer& DummyServer::Instance() {
  if (!Current()) Current().reset(new DummyServer());
  return *Current();
}

// One loop fills the player's cars, the prices and the name lookup from the same index, which
// keeps the three in agreement. Later code changes ownership and tuning but leaves prices and
// names alone.
DummyServer::DummyServer() : dummyJwtToken_(engine::Settings::GetOr(TokenSetting, kDefaultToken)) {
  playerData.nickname = "DummyPlayer";
  playerData.money = 100000;
  playerData.isAdsRemoved = false;
  playerData.crashCount = 14;
  for (int id = 0; id < static_cast<int>(kStartingCars.size()); ++id) {
    const StartingCar& car = kStartingCars[static_cast<std::size_t>(id)];
    playerData.cars.push_back(PlayerCarInfo{id, std::string(car.name), car.owned, {}});
    carPrices_[id] = car.price;
    carNameToId_[std::string(car.name)] = id;
  }
}

// Cars stay in the list and lose only ownership and tuning, because FindCar must still find them
// for a purchase or a migration. Zero money with no owned car is also the state Migrate demands;
// the freshly constructed player, with 100000 money and two owned cars, does not meet it.
void DummyServer::Reset() {
  playerData.nickname = "DummyPlayer";
  playerData.money = 0;
  playerData.isAdsRemoved = false;
  for (auto& car : playerData.cars) {
    car.isOwned = false;
    car.tuningJSON.clear();
  }
  lastAdRewardTime_ = LocalClock::Never();
}

// The url and body are taken by value because the coroutine suspends during the delay and a
// caller's strings could be gone by then. The token is read after the delay, so a sign-out during
// the wait makes the request fail.
engine::AsyncTask<RequestResponse> DummyServer::ProcessRequest(std::string url, ApiClientBase::RequestType type,
                                                                std::string jsonBody) {
  co_await engine::Task::Delay(engine::Random::Range(0.1f, 0.5f), engine::DelayType::Realtime,
                               engine::CancellationToken::None(), engine::LoopStage::Update);
  // An empty placeholder (a blank setting) must not let a signed-out client through.
  const std::string& token = Server::Instance().AuthManager().JwtToken();
  if (token.empty() || token != dummyJwtToken_) {
    engine::Debug::LogError("DummyServer: Unauthorized request.");
    co_return Failure();
  }
  engine::Debug::Log("<color=cyan>Server: </color> " + url);
  co_return Route(url, type, jsonBody);
}

// Verb and path must both match exactly, so a path with a query string or a trailing slash finds
// no route. The handlers are lambdas without captures, which lets them convert to plain function
// pointers in a constant table; the server is passed in as an argument.
RequestResponse DummyServer::Route(const std::string& url, RequestType type, const std::string& body) {
  using Handler = RequestResponse (*)(DummyServer&, const std::string& body);
  struct Entry {
    RequestType type;
    std::string_view url;
    Handler handle;
  };
  // A new endpoint needs a row here. The select-plate row refuses its request without the
  // unhandled-request error that an unknown path logs.
  static constexpr Entry kRoutes[] = {
      {RequestType::Get, "player/data", [](DummyServer& s, const std::string&) { return s.PlayerData(); }},
      {RequestType::Get, "player/data/full", [](DummyServer& s, const std::string&) { return s.PlayerDataFull(); }},
      {RequestType::Get, "version/check", [](DummyServer& s, const std::string& b) { return s.VersionCheck(b); }},
      {RequestType::Post, "player/crash-count", [](DummyServer& s, const std::string&) { return s.CrashCount(); }},
      {RequestType::Post, "player/finish-highway",
       [](DummyServer& s, const std::string& b) { return s.FinishHighway(b); }},
      {RequestType::Post, "player/adreward", [](DummyServer& s, const std::string&) { return s.AdReward(); }},
      {RequestType::Post, "player/remove-ads", [](DummyServer& s, const std::string& b) { return s.RemoveAds(b); }},
      {RequestType::Post, "player/spin-plate", [](DummyServer& s, const std::string& b) { return s.SpinPlate(b); }},
      {RequestType::Post, "player/buy-car", [](DummyServer& s, const std::string& b) { return s.BuyCar(b); }},
      {RequestType::Post, "player/update-tuning",
       [](DummyServer& s, const std::string& b) { return s.UpdateTuning(b); }},
      {RequestType::Post, "player/migrate", [](DummyServer& s, const std::string& b) { return s.Migrate(b); }},
      {RequestType::Post, "player/select-plate", [](DummyServer&, const std::string&) { return Failure(); }},
      {RequestType::Patch, "player/nickname", [](DummyServer& s, const std::string& b) { return s.Nickname(b); }},
  };
  for (const Entry& route : kRoutes)
    if (route.type == type && route.url == url) return route.handle(*this, body);
  engine::Debug::LogError(engine::Format("DummyServer: Unhandled request {0} {1}", url, ApiClientBase::MemberName(type)));
  return Failure();
}

RequestResponse DummyServer::PlayerData() {
  User user;
  user.id = 1;
  user.nickName = playerData.nickname;
  user.money = playerData.money;
  user.isAdsRemoved = playerData.isAdsRemoved;
  return Answer(user);
}

RequestResponse DummyServer::PlayerDataFull() { return Answer(playerData); }

RequestResponse DummyServer::VersionCheck(const std::string& body) {
  auto request = ParseBody<VersionCheckRequest>(body);
  if (!request) return Failure();
  VersionCheckResponse response;
  // Starts from "update needed" and is cleared by an exact text match: "1.4" passes, "1.4.0" does
  // not.
  response.requiresUpdate = true;
  for (const auto& allowed : AllowedVersions)
    if (allowed == request->version) response.requiresUpdate = false;
  return Answer(response);
}

RequestResponse DummyServer::CrashCount() {
  playerData.crashCount = engine::SaturatingAdd(playerData.crashCount, 1);
  engine::Debug::Log(engine::Format("Added CrashCount. CrashCount = {0}", playerData.crashCount));
  return {true, "{}"};
}

RequestResponse DummyServer::FinishHighway(const std::string& body) {
  auto run = ParseBody<FinishHighwayDto>(body);
  if (!run) return Failure();
  // Uses the same Earnings formula as FinishHighwayCommand, so the client's early payment and this
  // one agree for equal inputs. The sum saturates instead of overflowing.
  int earned = Earnings::FromRun(run->distance, run->misses, run->highSpeed, run->factor);
  playerData.money = engine::SaturatingAdd(playerData.money, earned);
  SuccessResponse response;
  response.success = true;
  response.newMoney = playerData.money;
  return Answer(response);
}

RequestResponse DummyServer::AdReward() {
  playerData.money = engine::SaturatingAdd(playerData.money, AdRewardAmount);
  lastAdRewardTime_ = LocalClock::Now();
  SuccessResponse response;
  response.success = true;
  response.newMoney = playerData.money;
  return Answer(response);
}

RequestResponse DummyServer::Nickname(const std::string& body) {
  auto request = ParseBody<UpdateNicknameDto>(body);
  if (!request) return Failure();
  // Tags are removed before the rule is applied, so "<b>Max</b>" is judged as "Max", whose three
  // units just meet the minimum length. The answer returns the stored name, which can differ from
  // the one sent.
  std::string name = StripHTML(request->nickname);
  if (name.empty() || !CheckName(name)) return Failure();
  playerData.nickname = name;
  engine::Debug::Log("Changed nickname to `" + engine::text::EscapeForLog(name) + "`");
  UpdateNicknameResponse response;
  response.nickname = name;
  return Answer(response);
}

RequestResponse DummyServer::RemoveAds(const std::string& body) {
  auto request = ParseBody<RemoveAdsRequest>(body);
  // The client must name the same price the server holds. A balance of exactly 1000 is enough and
  // leaves 0; a repeated request is refused because the ads are already gone.
  if (!request || request->cost != RemoveAdsCost || playerData.money < RemoveAdsCost || playerData.isAdsRemoved)
    return Failure();
  playerData.money -= RemoveAdsCost;
  playerData.isAdsRemoved = true;
  SuccessResponse response;
  response.success = true;
  response.newMoney = playerData.money;
  return Answer(response);
}

RequestResponse DummyServer::SpinPlate(const std::string& body) {
  auto request = ParseBody<SpinPlateRequest>(body);
  if (!request) return Failure();
  // The balance is passed by reference, so a successful spin has already been charged when
  // newMoney is filled in below.
  std::string text = dummyPlates.SpinRandom(*request, playerData.money);
  if (text.empty()) {
    engine::Debug::Log("PlateText is empty. Returning null.");
    return Failure();
  }
  SpinPlateResponse response;
  response.success = true;
  response.plateText = text;
  response.newMoney = playerData.money;
  return Answer(response);
}

RequestResponse DummyServer::BuyCar(const std::string& body) {
  auto request = ParseBody<BuyCarRequest>(body);
  if (!request) return Failure();
  PlayerCarInfo* car = FindCar(request->carId);
  if (!car) return Failure();
  auto price = carPrices_.find(car->carID);
  // Example: Camry costs 40000, so a player with 100000 is left with 60000. A repeat is refused
  // without a charge because the car is now owned. The empty tuning matches what BuyCarCommand
  // writes locally.
  if (!car->isOwned && price != carPrices_.end() && playerData.money >= price->second) {
    playerData.money -= price->second;
    car->tuningJSON = "{}";
    car->isOwned = true;
    SuccessResponse response;
    response.success = true;
    response.newMoney = playerData.money;
    return Answer(response);
  }
  engine::Debug::Log(std::string("Can't buy.") + (car->isOwned ? "True" : "False"));
  return Failure();
}

RequestResponse DummyServer::UpdateTuning(const std::string& body) {
  auto request = ParseBody<UpdateTuningRequest>(body);
  if (!request) return Failure();
  PlayerCarInfo* car = FindCar(request->carId);
  // Tuning is accepted only for an owned car and is stored as text, without being parsed.
  if (!car || !car->isOwned) return Failure();
  car->tuningJSON = request->tuningJSON;
  return {true, "{}"};
}

RequestResponse DummyServer::Migrate(const std::string& body) {
  auto data = ParseBody<MigrationData>(body);
  // Only an empty account accepts an upload, so existing progress is not overwritten. Once an
  // upload brings money or a known car, later ones are refused; one that brings neither leaves the
  // account open to another.
  if (!data || playerData.money != 0) return Failure();
  for (const auto& car : playerData.cars)
    if (car.isOwned) return Failure();
  // The uploaded name obeys the same rule as a nickname change; a name the rule refuses leaves
  // the account's name as it is and the rest of the account still moves.
  std::string name = StripHTML(data->nickname);
  if (!name.empty() && CheckName(name)) playerData.nickname = name;
  playerData.money = data->money;
  for (const auto& uploaded : data->cars) {
    // Uploaded cars are matched by catalogue name, not by id. An unknown name is skipped and the
    // remaining cars still move.
    auto id = carNameToId_.find(uploaded.carName);
    if (id == carNameToId_.end()) continue;
    if (PlayerCarInfo* car = FindCar(id->second)) {
      car->tuningJSON = uploaded.tuningJSON;
      car->isOwned = true;
    }
  }
  return {true, "{}"};
}

// The pointer refers into playerData.cars and is valid only until that vector grows or is
// replaced.
PlayerCarInfo* DummyServer::FindCar(int carId) {
  for (auto& car : playerData.cars)
    if (car.carID == carId) return &car;
  return nullptr;
}

bool DummyServer::CheckName(std::string_view str) {
  const std::u16string text = engine::text::ToUtf16(str);
  if (BlankRegex().Find(text) || text.empty()) return false;
  // Length is counted in UTF-16 units, not bytes: 14 Cyrillic letters pass although they take 28
  // bytes in UTF-8, while an emoji outside the basic plane counts as two.
  if (text.size() < 3 || text.size() > 14) return false;
  if (Censorship::TextFilter::Check(str)) return false;
  return !ContainsHTMLTags(str);
}

// "a<b>c<d" becomes "ac<d": the last "<" has no closing ">" and stays. If the replacement yields
// no result, the input is returned unchanged.
std::string DummyServer::StripHTML(std::string_view input) {
  auto stripped = TagRegex().ReplaceAll(engine::text::ToUtf16(input), u"");
  return stripped ? engine::text::ToUtf8(*stripped) : std::string(input);
}

// Shares its pattern with StripHTML, so both agree on what a tag is; a lone "<" does not count.
bool DummyServer::ContainsHTMLTags(std::string_view input) {
  if (input.empty()) return false;
  return TagRegex().Find(engine::text::ToUtf16(input));
}

std::string DummyServer::GetRandomPlayerName() { return "Player " + std::to_string(engine::Random::Range(0, 99999)); }
