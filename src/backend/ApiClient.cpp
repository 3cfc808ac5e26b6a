/*
 * Turns each account operation into one Request call: arguments are packed into a wire record,
 * written as JSON and sent to a fixed path. The two player-data reads also parse the answer into a
 * record, while the other operations pass the raw RequestResponse on. Nothing is retried or stored
 * here, so the outcome rests entirely with the caller.
 */
#include "backend/ApiClient.h"

#include "engine/core/Application.h"
#include "engine/data/JsonUtility.h"

using engine::AsyncTask;
using engine::JsonUtility;

AsyncTask<std::optional<User>> ApiClient::GetPlayerData() {
  RequestResponse answer = co_await Request("player/data", RequestType::Get, "");
  if (!answer.success) co_return std::nullopt;
  // Only a failed request becomes nullopt. A body that can't be parsed may raise JsonError from
  // FromJson, and that error travels to whoever awaits this task.
  co_return JsonUtility::FromJson<User>(answer.response);
}

AsyncTask<std::optional<PlayerDataResponse>> ApiClient::GetPlayerDataFull() {
  RequestResponse answer = co_await Request("player/data/full", RequestType::Get, "");
  if (!answer.success) co_return std::nullopt;
  co_return JsonUtility::FromJson<PlayerDataResponse>(answer.response);
}

AsyncTask<RequestResponse> ApiClient::VersionCheck() {
  VersionCheckRequest body;
  // Read at call time and sent as a body, which the other GET requests leave empty.
  body.version = engine::Application::version();
  co_return co_await Request("version/check", RequestType::Get, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::CrashAdd() {
  co_return co_await Request("player/crash-count", RequestType::Post, "");
}

AsyncTask<RequestResponse> ApiClient::FinishHighway(FinishHighwayDto dto) {
  co_return co_await Request("player/finish-highway", RequestType::Post, JsonUtility::ToJson(dto));
}

AsyncTask<RequestResponse> ApiClient::AdReward() { co_return co_await Request("player/adreward", RequestType::Post, ""); }

// Text arguments are taken by value so the coroutine owns them; a reference could dangle once the
// caller's string is gone and the task is still suspended.
AsyncTask<RequestResponse> ApiClient::UpdateNickname(std::string newNickname) {
  UpdateNicknameDto body;
  body.nickname = std::move(newNickname);
  co_return co_await Request("player/nickname", RequestType::Patch, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::RemoveAds(int cost) {
  RemoveAdsRequest body;
  body.cost = cost;
  co_return co_await Request("player/remove-ads", RequestType::Post, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::SpinPlate(int carId, std::string plateType, std::string selectedRegion) {
  SpinPlateRequest body;
  body.carID = carId;
  body.plateType = std::move(plateType);
  body.region = std::move(selectedRegion);
  co_return co_await Request("player/spin-plate", RequestType::Post, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::BuyCar(int carId) {
  BuyCarRequest body;
  body.carId = carId;
  co_return co_await Request("player/buy-car", RequestType::Post, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::UpdateTuning(int carId, std::string tuningJson) {
  UpdateTuningRequest body;
  body.carId = carId;
  // The tuning is already JSON text and goes in as a string member, so the serializer quotes it
  // inside the body instead of nesting it as an object.
  body.tuningJSON = std::move(tuningJson);
  co_return co_await Request("player/update-tuning", RequestType::Post, JsonUtility::ToJson(body));
}

AsyncTask<RequestResponse> ApiClient::MigrateData(MigrationData data) {
  co_return co_await Request("player/migrate", RequestType::Post, JsonUtility::ToJson(data));
}
