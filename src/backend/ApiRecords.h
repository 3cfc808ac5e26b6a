#pragma once

#include <string>
#include <vector>

#include "account/PlayerCarInfo.h"
#include "account/PlayerManagerRecords.h"

// The account backend's wire records, written and read as JSON by the engine's JSON utility.
// Member names are case-sensitive and differ between records on purpose (`carID` and `carId`,
// `nickName` and `nickname`): the backend expects them exactly so. `PlayerCarInfo`,
// `SpinPlateResponse` and `HighScoresResponse` are shared with the account and live with it.

/// The signed-in user; answer of "player/data".
struct User {
  int id = 0;
  std::string nickName;
  int money = 0;
  bool isAdsRemoved = false;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("nickName", nickName);
    v("money", money);
    v("isAdsRemoved", isAdsRemoved);
  }
  friend bool operator==(const User&, const User&) = default;
};

/// Answer of a sign-in: the bearer token and the signed-in user.
struct AuthResponse {
  std::string token;
  User user;

  template <class V>
  void Fields(V& v) {
    v("token", token);
    v("user", user);
  }
};

/// Body of "player/finish-highway": the run's money per category and the multiplier of their sum.
struct FinishHighwayDto {
  int distance = 0;
  int misses = 0;
  int highSpeed = 0;
  float factor = 0;

  template <class V>
  void Fields(V& v) {
    v("distance", distance);
    v("misses", misses);
    v("highSpeed", highSpeed);
    v("factor", factor);
  }
};

/// Body of "player/nickname".
struct UpdateNicknameDto {
  std::string nickname;

  template <class V>
  void Fields(V& v) {
    v("nickname", nickname);
  }
};

/// Answer of "player/nickname": the name as stored.
struct UpdateNicknameResponse {
  std::string nickname;

  template <class V>
  void Fields(V& v) {
    v("nickname", nickname);
  }
};

/// A new-plate request; no path carries it.
struct NewLicensePlateDto {
  int carId = 0;
  std::string country;
  std::string region;

  template <class V>
  void Fields(V& v) {
    v("carId", carId);
    v("country", country);
    v("region", region);
  }
};

/// Answer of "player/data/full": the whole account.
struct PlayerDataResponse {
  std::string nickname;
  int money = 0;
  bool isAdsRemoved = false;
  int crashCount = 0;
  std::vector<PlayerCarInfo> cars;

  template <class V>
  void Fields(V& v) {
    v("nickname", nickname);
    v("money", money);
    v("isAdsRemoved", isAdsRemoved);
    v("crashCount", crashCount);
    v("cars", cars);
  }
};

/// Body of "version/check": the app's version text.
struct VersionCheckRequest {
  std::string version;

  template <class V>
  void Fields(V& v) {
    v("version", version);
  }
};

/// Answer of "version/check": true when the version is not an allowed one.
struct VersionCheckResponse {
  bool requiresUpdate = false;

  template <class V>
  void Fields(V& v) {
    v("requiresUpdate", requiresUpdate);
  }
};

/// Body of "player/spin-plate": the car, the plate-type code and the chosen region.
struct SpinPlateRequest {
  int carID = 0;
  std::string plateType;
  std::string region;

  template <class V>
  void Fields(V& v) {
    v("carID", carID);
    v("plateType", plateType);
    v("region", region);
  }
};

/// Body of "player/remove-ads": the price the client shows.
struct RemoveAdsRequest {
  int cost = 0;

  template <class V>
  void Fields(V& v) {
    v("cost", cost);
  }
};

/// Body of "player/buy-car": the car's catalogue index.
struct BuyCarRequest {
  int carId = 0;

  template <class V>
  void Fields(V& v) {
    v("carId", carId);
  }
};

/// Body of "player/update-tuning": the car and its whole tuning record as JSON text.
struct UpdateTuningRequest {
  int carId = 0;
  std::string tuningJSON;

  template <class V>
  void Fields(V& v) {
    v("carId", carId);
    v("tuningJSON", tuningJSON);
  }
};

/// Answer of the requests that change money: success and the balance after the request.
struct SuccessResponse {
  bool success = false;
  int newMoney = 0;
  std::string error;

  template <class V>
  void Fields(V& v) {
    v("success", success);
    v("newMoney", newMoney);
    v("error", error);
  }
};

/// One owned car moved to the backend: its catalogue name and tuning record JSON.
struct MigrationCarInfo {
  std::string carName;
  std::string tuningJSON;

  template <class V>
  void Fields(V& v) {
    v("carName", carName);
    v("tuningJSON", tuningJSON);
  }
  friend bool operator==(const MigrationCarInfo&, const MigrationCarInfo&) = default;
};

/// Body of "player/migrate": the local account, moved to the backend once.
struct MigrationData {
  int money = 0;
  std::string nickname;
  std::vector<MigrationCarInfo> cars;
  int crashCount = 0;

  template <class V>
  void Fields(V& v) {
    v("money", money);
    v("nickname", nickname);
    v("cars", cars);
    v("crashCount", crashCount);
  }
};
