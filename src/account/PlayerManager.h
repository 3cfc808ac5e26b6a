#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/PlayerManagerRecords.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

/// The account facade: money, nickname, crash count and ads flag, mirrored in memory and
/// written through to the local store at every change. Every operation completes within the
/// call, the asynchronous ones included. Kept across scene loads; created on first use.
class PlayerManager : public engine::MonoBehaviour {
 public:
  /// Encrypted keys of the best score per race mode.
  static constexpr std::string_view BestScoreOneWayKey = "bestScoreOneWay";
  static constexpr std::string_view BestScoreTwoWayKey = "bestScoreTwoWay";
  static constexpr std::string_view BestScoreTimeAttackKey = "bestScoreTimeAttack";
  static constexpr std::string_view BestScoreBombKey = "bestScoreBomb";
  /// Money of one rewarded ad.
  static constexpr int AdRewardAmount = 1500;

  /// The one instance; created on a new kept object "PlayerManager" when there is none.
  static PlayerManager* Instance();

  /// The stored balance.
  int Money() const { return money_; }
  const std::string& Nickname() const { return nickname_; }
  /// False after creation.
  bool IsAdsRemoved() const { return isAdsRemoved_; }
  /// The stored number of crashes.
  int CrashCount() const { return crashCount_; }
  /// Best score per race mode; nothing until SaveHighScores.
  const std::optional<HighScoresResponse>& HighScores() const { return highScores_; }

  /// The new balance, after every money operation (also for an amount of 0).
  engine::Event<int> OnMoneyChanged;
  /// After the nickname is set.
  engine::Event<> OnNicknameChanged;
  /// The new flag, after UpdateAdsRemoved.
  engine::Event<bool> OnAdsRemovedChanged;
  /// Never raised: nothing syncs with a server.
  engine::Event<> OnDataSynced;

  /// Adds to the stored balance (held at the 32-bit limits) and raises OnMoneyChanged.
  void AddMoney(int amount);
  /// Takes from the stored balance without checking it: callers compare Money with the price.
  void ConsumeMoney(int amount);
  /// Sets the stored balance to a total and raises OnMoneyChanged.
  void UpdateMoney(int total);
  /// Sets the nickname and raises OnNicknameChanged (which applies and saves it).
  void UpdateNicknameInternal(std::string name);
  /// Sets the ads flag and raises OnAdsRemovedChanged.
  void UpdateAdsRemoved(bool removed);
  /// Keeps the scores as HighScores and stores them under the four best-score keys.
  void SaveHighScores(const HighScoresResponse& scores);
  /// The scores stored under the four keys (0 when missing); HighScores stays as it is.
  HighScoresResponse LoadHighScores() const;

  /// Pays a run: the money of the distance, near misses and high speed times the multiplier
  /// (Earnings::FromRun). Yields true.
  engine::AsyncTask<bool> FinishHighway(int distance, int misses, int highSpeed, float factor);
  /// Pays a rewarded ad (1500). Yields true.
  engine::AsyncTask<bool> AdReward();
  /// Counts one more crash in the store. Yields true.
  engine::AsyncTask<bool> AddCrashCount();
  /// Sets the nickname as given (no checks here). Yields true.
  engine::AsyncTask<bool> UpdateNickname(std::string newName);
  /// A freshly generated plate of the type; charges nothing (the caller pays). Car and region
  /// are not used.
  engine::AsyncTask<SpinPlateResponse> SpinPlate(int carId, std::string plateType, std::string selectedRegion);
  /// Does nothing; yields true.
  engine::AsyncTask<bool> RemoveAds(int cost);
  /// Does nothing: the device's store is the account.
  engine::AsyncTask<void> SyncWithServer();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SaveNickname();

  int money_ = 0;
  std::string nickname_;
  bool isAdsRemoved_ = false;
  int crashCount_ = 0;
  std::optional<HighScoresResponse> highScores_;
};
