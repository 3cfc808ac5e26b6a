#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ApiClientBase.h"
#include "backend/ApiRecords.h"
#include "backend/DummyPlates.h"
#include "backend/LocalClock.h"
#include "backend/RequestResponse.h"
#include "engine/tasks/AsyncTask.h"

/// The account backend, simulated inside the process: one player in memory, answered after a
/// short real-time delay with the backend's rules. Nothing is kept on disk; a new process starts
/// from the starting player.
class DummyServer {
 public:
  /// Price of removing ads, and money of one ad reward.
  static constexpr int RemoveAdsCost = 1000;
  static constexpr int AdRewardAmount = 1500;
  /// Setting that holds the placeholder bearer token.
  static constexpr std::string_view TokenSetting = "server.placeholderToken";

  /// The one server, created on first use.
  static DummyServer& Instance();

  /// The placeholder bearer token the sign-in providers hand out and that this server alone accepts.
  const std::string& DummyJwtToken() const { return dummyJwtToken_; }

  /// Answers one request after 0.1 to 0.5 s of real time: failure unless the sign-in manager
  /// holds the placeholder token and the path and verb name a route.
  engine::AsyncTask<RequestResponse> ProcessRequest(std::string url, ApiClientBase::RequestType type,
                                                    std::string jsonBody);

  /// An empty account: default name, no money, no cars owned, no tuning; crashes and spins stay.
  void Reset();

  /// The nickname rule: not blank, 3 to 14 UTF-16 units, nothing the text filter finds, no tags.
  static bool CheckName(std::string_view str);
  /// The text without anything that looks like a tag ("<" up to the nearest ">" on one line).
  static std::string StripHTML(std::string_view input);
  /// Whether the text holds anything that looks like a tag; false for empty text.
  static bool ContainsHTMLTags(std::string_view input);
  /// "Player " and a number from 0 to 99998.
  static std::string GetRandomPlayerName();

  /// The one player.
  PlayerDataResponse playerData;
  /// State of the plate spins.
  DummyPlates dummyPlates;
  /// Versions that need no update.
  const std::vector<std::string> AllowedVersions{"1.4"};

  /// Car id to price, and catalogue name to car id.
  const std::map<int, int>& CarPrices() const { return carPrices_; }
  const std::map<std::string, int, std::less<>>& CarNameToId() const { return carNameToId_; }
  /// When the last ad reward was paid; Never() before the first.
  LocalClock::TimePoint LastAdRewardTime() const { return lastAdRewardTime_; }

 private:
  DummyServer();

  RequestResponse Route(const std::string& url, ApiClientBase::RequestType type, const std::string& body);
  RequestResponse PlayerData();
  RequestResponse PlayerDataFull();
  RequestResponse VersionCheck(const std::string& body);
  RequestResponse CrashCount();
  RequestResponse FinishHighway(const std::string& body);
  RequestResponse AdReward();
  RequestResponse Nickname(const std::string& body);
  RequestResponse RemoveAds(const std::string& body);
  RequestResponse SpinPlate(const std::string& body);
  RequestResponse BuyCar(const std::string& body);
  RequestResponse UpdateTuning(const std::string& body);
  RequestResponse Migrate(const std::string& body);
  PlayerCarInfo* FindCar(int carId);

  std::map<int, int> carPrices_;
  std::map<std::string, int, std::less<>> carNameToId_;
  LocalClock::TimePoint lastAdRewardTime_ = LocalClock::Never();
  std::string dummyJwtToken_;
};
