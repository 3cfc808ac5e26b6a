#pragma once

#include <optional>
#include <string>

#include "backend/ApiClientBase.h"

/// One asynchronous operation per backend request path. Bodies are the wire records as JSON;
/// the operations that yield the raw answer leave parsing it to their callers.
class ApiClient : public ApiClientBase {
 public:
  explicit ApiClient(::Server& server) : ApiClientBase(server) {}

  /// GET "player/data": the user, or nothing when the request failed.
  engine::AsyncTask<std::optional<User>> GetPlayerData();
  /// GET "player/data/full": the whole account, or nothing when the request failed.
  engine::AsyncTask<std::optional<PlayerDataResponse>> GetPlayerDataFull();
  /// GET "version/check" with the app's version in the body.
  engine::AsyncTask<RequestResponse> VersionCheck();
  /// POST "player/crash-count".
  engine::AsyncTask<RequestResponse> CrashAdd();
  /// POST "player/finish-highway".
  engine::AsyncTask<RequestResponse> FinishHighway(FinishHighwayDto dto);
  /// POST "player/adreward".
  engine::AsyncTask<RequestResponse> AdReward();
  /// PATCH "player/nickname".
  engine::AsyncTask<RequestResponse> UpdateNickname(std::string newNickname);
  /// POST "player/remove-ads".
  engine::AsyncTask<RequestResponse> RemoveAds(int cost);
  /// POST "player/spin-plate".
  engine::AsyncTask<RequestResponse> SpinPlate(int carId, std::string plateType, std::string selectedRegion);
  /// POST "player/buy-car".
  engine::AsyncTask<RequestResponse> BuyCar(int carId);
  /// POST "player/update-tuning".
  engine::AsyncTask<RequestResponse> UpdateTuning(int carId, std::string tuningJson);
  /// POST "player/migrate".
  engine::AsyncTask<RequestResponse> MigrateData(MigrationData data);
};
