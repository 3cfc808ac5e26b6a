/*
 * Holds the account's values in memory and keeps them in step with the local store. Money changes
 * go to the store first, are read back into the field and then announced. The nickname runs the
 * other way: the field is set, the event is raised, and the handler added in Awake applies and
 * saves it. The asynchronous operations await nothing and do their work through the same plain
 * methods or the store.
 */
#include "account/PlayerManager.h"

#include <limits>

#include "account/CarManager.h"
#include "account/Earnings.h"
#include "account/OldApi.h"
#include "account/PlateGenerators.h"
#include "community/Nickname.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"

PlayerManager* PlayerManager::Instance() { return engine::KeptSlot<PlayerManager>::Instance("PlayerManager"); }

void PlayerManager::Awake() {
  // When the claim is refused, nothing is loaded and no handler is added, so this object never
  // saves a nickname.
  if (!engine::KeptSlot<PlayerManager>::Claim(this)) return;
  nickname_ = Moderation::Nickname::Saved();
  money_ = OldApi::GetCurrency();
  crashCount_ = OldApi::CrashCount();
  isAdsRemoved_ = false;
  CarManager::Instance()->SyncCars();
  // The saved nickname was assigned directly above, so loading it raises no event and causes no
  // save.
  OnNicknameChanged.Add(this, &PlayerManager::SaveNickname);
}

void PlayerManager::OnDestroy() { engine::KeptSlot<PlayerManager>::Release(this); }

void PlayerManager::SaveNickname() {
  Moderation::Nickname::Apply(nickname_);
  // No flush: the engine saves the preferences at pause and quit.
  engine::PlayerPrefs::SetString(Moderation::Nickname::PrefsKey, nickname_);
}

void PlayerManager::AddMoney(int amount) {
  OldApi::AddCurrency(amount);
  // Read back instead of summed here, because the store holds the balance at the limits:
  // 2147483600 plus 100 reads back as 2147483647.
  money_ = OldApi::GetCurrency();
  OnMoneyChanged.Raise(money_);
}

void PlayerManager::ConsumeMoney(int amount) {
  if (amount != std::numeric_limits<int>::min()) {
    AddMoney(-amount);
    return;
  }
  // -INT_MIN does not fit an int: add it as INT_MAX and then 1, each step held at the limit,
  // which is the same as adding 2^31 at once.
  OldApi::AddCurrency(std::numeric_limits<int>::max());
  // Only this second step goes through AddMoney, so listeners get one event, with the final
  // balance.
  AddMoney(1);
}

void PlayerManager::UpdateMoney(int total) {
  // Replaces the balance instead of adding to it, so it does not go through AddCurrency.
  engine::EncryptedPrefs::SetInt(OldApi::CurrencyKey, total);
  money_ = OldApi::GetCurrency();
  OnMoneyChanged.Raise(money_);
}

void PlayerManager::UpdateNicknameInternal(std::string name) {
  // Must come before the event, since SaveNickname takes no argument and reads this field.
  nickname_ = std::move(name);
  OnNicknameChanged.Raise();
}

void PlayerManager::UpdateAdsRemoved(bool removed) {
  // Kept in memory only; Awake starts it at false.
  isAdsRemoved_ = removed;
  OnAdsRemovedChanged.Raise(removed);
}

void PlayerManager::SaveHighScores(const HighScoresResponse& scores) {
  // The values replace the stored ones without a comparison, so the caller passes the scores that
  // are to stay.
  highScores_ = scores;
  engine::EncryptedPrefs::SetInt(BestScoreOneWayKey, scores.bestScoreOneWay);
  engine::EncryptedPrefs::SetInt(BestScoreTwoWayKey, scores.bestScoreTwoWay);
  engine::EncryptedPrefs::SetInt(BestScoreTimeAttackKey, scores.bestScoreTimeAttack);
  engine::EncryptedPrefs::SetInt(BestScoreBombKey, scores.bestScoreBomb);
}

HighScoresResponse PlayerManager::LoadHighScores() const {
  HighScoresResponse scores;
  scores.bestScoreOneWay = engine::EncryptedPrefs::GetInt(BestScoreOneWayKey, 0);
  scores.bestScoreTwoWay = engine::EncryptedPrefs::GetInt(BestScoreTwoWayKey, 0);
  scores.bestScoreTimeAttack = engine::EncryptedPrefs::GetInt(BestScoreTimeAttackKey, 0);
  scores.bestScoreBomb = engine::EncryptedPrefs::GetInt(BestScoreBombKey, 0);
  return scores;
}

engine::AsyncTask<bool> PlayerManager::FinishHighway(int distance, int misses, int highSpeed, float factor) {
  // The balance is stored and announced before the task yields its result.
  AddMoney(Earnings::FromRun(distance, misses, highSpeed, factor));
  co_return true;
}

engine::AsyncTask<bool> PlayerManager::AdReward() {
  AddMoney(AdRewardAmount);
  co_return true;
}

engine::AsyncTask<bool> PlayerManager::AddCrashCount() {
  OldApi::AddCrashCount();
  crashCount_ = OldApi::CrashCount();
  co_return true;
}

engine::AsyncTask<bool> PlayerManager::UpdateNickname(std::string newName) {
  UpdateNicknameInternal(std::move(newName));
  co_return true;
}

engine::AsyncTask<SpinPlateResponse> PlayerManager::SpinPlate(int /*carId*/, std::string plateType,
                                                              std::string /*selectedRegion*/) {
  SpinPlateResponse response;
  response.success = true;
  // This is the bare serial, without the Russian region or Chinese province that PlateHelper adds.
  // An unknown type gives empty text while success stays true.
  response.plateText = PlateGenerators::Generate(plateType);
  // Not the balance; Money gives that.
  response.newMoney = 0;
  co_return response;
}

engine::AsyncTask<bool> PlayerManager::RemoveAds(int /*cost*/) { co_return true; }

engine::AsyncTask<void> PlayerManager::SyncWithServer() { co_return; }
