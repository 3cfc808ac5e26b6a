/*
 * Checks the local account, a single lasting object that holds balance, crash count, nickname,
 * best scores and the ads flag. Its operations finish within the call, even those that return a
 * task, so results, events and stored values are read without running a frame. Restart plays the
 * part of a new process, and values meant to survive it are saved with PlayerPrefs::Save first.
 * Money is tested at both ends of the int range, where it must stop and not wrap.
 */
#include "account/PlayerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "account/CarManager.h"
#include "account/OldApi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "support/EngineTest.h"

namespace {

using engine::EncryptedPrefs;
using engine::PlayerPrefs;

constexpr int kMax = std::numeric_limits<int>::max();

class PlayerManagerTest : public test::EngineTest {
 protected:
  // Asks for the instance on each use, so tests can go on calling it after Restart.
  PlayerManager& account() { return *PlayerManager::Instance(); }
  /// Records every balance the account reports from now on.
  void WatchMoney() {
    // Repeated values are recorded too, so the tests can check how often a balance was reported
    // and not only its value.
    account().OnMoneyChanged.AddHandler([this](int money) { reported.push_back(money); });
  }
  template <class T>
  static T Done(engine::AsyncTask<T> task) {
    EXPECT_TRUE(task.IsCompleted()) << "account operations complete within the call";
    return task.GetResult();
  }
  std::vector<int> reported;
};

TEST_F(PlayerManagerTest, FreshInstallStartsWith5000AndNoCrashes) {
  EXPECT_EQ(account().Money(), 5000);
  EXPECT_EQ(account().CrashCount(), 0);
  EXPECT_FALSE(account().IsAdsRemoved());
  EXPECT_FALSE(account().HighScores().has_value());
  EXPECT_EQ(account().Nickname().rfind("Player ", 0), 0u) << account().Nickname();
  // The name made up on the first run is stored at once, whereas the balance has no key until its
  // first change.
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), account().Nickname());
  EXPECT_FALSE(EncryptedPrefs::HasKey("Currency"));

  WatchMoney();
  // Adding nothing still counts as a change: the balance is written and reported.
  account().AddMoney(0);
  EXPECT_EQ(EncryptedPrefs::GetInt("Currency", -1), 5000) << "the first change stores the balance";
  EXPECT_EQ(reported, (std::vector<int>{5000}));
}

TEST_F(PlayerManagerTest, MoneyOperationsWriteThroughAndReport) {
  WatchMoney();
  // The steps are 5000 + 250 = 5250, then 5250 - 6000 = -750, then the reward of 1500 gives 750,
  // and the update sets 42 whatever was there.
  account().AddMoney(250);
  account().ConsumeMoney(6000);
  EXPECT_TRUE(Done(account().AdReward()));
  account().UpdateMoney(42);
  EXPECT_EQ(reported, (std::vector<int>{5250, -750, 750, 42})) << "no balance check on consuming";
  EXPECT_EQ(OldApi::GetCurrency(), 42);

  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(account().Money(), 42) << "read back from the store by a new process";
}

TEST_F(PlayerManagerTest, RunEarningsFollowTheSharedRule) {
  WatchMoney();
  struct Run {
    int distance, misses, highSpeed;
    float factor;
    int balance;
  };
  // The balance carries over from row to row, starting at 5000. The first run earns (100 + 50 +
  // 25) x 1.5 = 262.5, paid as 262. A negative factor earns nothing, and neither does zero times
  // infinity, which is not a number. The fourth run would pass the int range, so the balance stops
  // at kMax, and the fifth leaves it there.
  const Run runs[] = {
      {100, 50, 25, 1.5f, 5262},
      {100, 50, 25, -1.0f, 5262},
      {0, 0, 0, std::numeric_limits<float>::infinity(), 5262},
      {kMax, 1, 0, 1.0f, kMax},
      {10, 0, 0, 1.0f, kMax},
  };
  for (const auto& run : runs) {
    EXPECT_TRUE(Done(account().FinishHighway(run.distance, run.misses, run.highSpeed, run.factor)));
    EXPECT_EQ(account().Money(), run.balance) << run.distance << " x " << run.factor;
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), run.balance) << "reported even when nothing was earned";
  }
  EXPECT_EQ(reported.size(), std::size(runs));

  // Taking the most negative amount adds 2^31, held at the limit, and reports once.
  for (int balance : {kMax, 5, 0, -1, -2, std::numeric_limits<int>::min()}) {
    account().UpdateMoney(balance);
    // UpdateMoney reports as well, so the list is emptied to leave only what ConsumeMoney reports.
    reported.clear();
    account().ConsumeMoney(std::numeric_limits<int>::min());
    // Worked out in long long because 2^31 does not fit an int. From -1 the sum is exactly kMax,
    // from -2 it is one less, and from the lowest int it is 0; only balances of 0 and up are cut.
    const long long expected = std::min<long long>(kMax, balance + 2147483648LL);
    EXPECT_EQ(account().Money(), expected) << balance;
    EXPECT_EQ(reported, (std::vector<int>{static_cast<int>(expected)})) << balance;
  }
  // Only five above the lowest int, so taking 100 must stop at the bottom and not wrap to a large
  // positive balance.
  account().UpdateMoney(std::numeric_limits<int>::min() + 5);
  account().ConsumeMoney(100);
  EXPECT_EQ(account().Money(), std::numeric_limits<int>::min());
}

TEST_F(PlayerManagerTest, CrashesCountOnAcrossRestarts) {
  EncryptedPrefs::SetInt("CrashCount", 14);
  // Saving PlayerPrefs carries the encrypted value over the restart too, where the new account
  // picks it up.
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(account().CrashCount() + 1, 15) << "the crash card shows the coming crash";
  EXPECT_TRUE(Done(account().AddCrashCount()));
  EXPECT_EQ(account().CrashCount(), 15);
  EXPECT_EQ(OldApi::CrashCount(), 15);
}

TEST_F(PlayerManagerTest, NicknameIsAppliedAndSaved) {
  int changed = 0;
  account().OnNicknameChanged.AddHandler([&] { ++changed; });
  EXPECT_TRUE(Done(account().UpdateNickname("  <b>x</b>")));
  EXPECT_EQ(account().Nickname(), "  <b>x</b>") << "no checks in the account";
  EXPECT_EQ(changed, 1);
  // One change has to reach three places: the account, the network client's copy and the stored
  // name.
  EXPECT_EQ(engine::net::NetworkClient::Nickname(), "  <b>x</b>");
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "  <b>x</b>");

  // The internal update raises the event and saves the name just as UpdateNickname does.
  account().UpdateNicknameInternal("Racer");
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Racer");
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(account().Nickname(), "Racer");
}

TEST_F(PlayerManagerTest, PlateSpinsNeverTouchMoney) {
  WatchMoney();
  auto first = Done(account().SpinPlate(2, "us1", "ignored"));
  auto second = Done(account().SpinPlate(2, "us1", "ignored"));
  EXPECT_TRUE(first.success);
  // Stays 0 even though the spin succeeds, so it must not be taken for the balance, which is still
  // 5000 below.
  EXPECT_EQ(first.newMoney, 0);
  // Six characters fit the us1 form ooo000, so the region passed in leaves no trace.
  EXPECT_EQ(first.plateText.size(), 6u) << first.plateText;
  EXPECT_NE(first.plateText, second.plateText) << "each spin draws anew";
  // An unknown plate type yields an empty text, not an exception.
  EXPECT_TRUE(Done(account().SpinPlate(2, "nope", "")).plateText.empty());
  EXPECT_EQ(account().Money(), 5000);
  EXPECT_TRUE(reported.empty());
}

// The race writes each mode's best score under the same keys, so each field has its own.
TEST_F(PlayerManagerTest, EachModesBestScoreIsStoredUnderItsOwnKey) {
  // Four different numbers, so two scores swapped between keys would show.
  account().SaveHighScores({11, 22, 33, 44});
  const std::pair<const char*, int> stored[] = {
      {"bestScoreOneWay", 11}, {"bestScoreTwoWay", 22}, {"bestScoreTimeAttack", 33}, {"bestScoreBomb", 44}};
  for (const auto& [key, score] : stored) EXPECT_EQ(EncryptedPrefs::GetInt(key, -1), score) << key;
}

TEST_F(PlayerManagerTest, HighScoresAdsAndSyncAreLocal) {
  // With nothing stored, loading gives a default response, while HighScores stays without a value
  // until scores are saved.
  EXPECT_EQ(account().LoadHighScores(), HighScoresResponse{});
  account().SaveHighScores({1, 2, 3, 4});
  EXPECT_EQ(account().HighScores(), (HighScoresResponse{1, 2, 3, 4}));
  // Written straight to the store, past the account, so only a fresh read can see 99.
  EncryptedPrefs::SetInt("bestScoreBomb", 99);
  EXPECT_EQ(account().LoadHighScores(), (HighScoresResponse{1, 2, 3, 99}));
  EXPECT_EQ(account().HighScores(), (HighScoresResponse{1, 2, 3, 4})) << "loading does not replace the kept scores";

  std::vector<bool> flags;
  account().OnAdsRemovedChanged.AddHandler([&](bool removed) { flags.push_back(removed); });
  // The task reports success, yet neither the flag nor the balance changes. In this test it is
  // UpdateAdsRemoved that sets the flag and raises the event.
  EXPECT_TRUE(Done(account().RemoveAds(1000)));
  EXPECT_FALSE(account().IsAdsRemoved());
  EXPECT_EQ(account().Money(), 5000);
  account().UpdateAdsRemoved(true);
  EXPECT_TRUE(account().IsAdsRemoved());
  EXPECT_EQ(flags, (std::vector<bool>{true}));

  auto sync = account().SyncWithServer();
  EXPECT_EQ(sync.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(PlayerManagerTest, CreationRefreshesOwnedCarsAndStaysUnique) {
  // Has to be stored before the first Instance call, because creating the account is what
  // refreshes the owned cars. VESTA is index 1.
  EncryptedPrefs::SetInt("VESTAOwned", 1);
  PlayerManager* first = PlayerManager::Instance();
  EXPECT_TRUE(CarManager::Instance()->IsOwned(1)) << "the owned-car table is rebuilt at creation";
  EXPECT_EQ(first->gameObject()->name(), "PlayerManager");
  EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");

  engine::Ref<engine::GameObject> copy(engine::GameObject::Create("Placed"));
  // A second account must remove itself, together with its object, by the next frame and leave the
  // first in place. The Ref turns false once that object is gone.
  copy->AddComponent<PlayerManager>();
  harness.Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(PlayerManager::Instance(), first);

  // The handler that saves the nickname is the instance's own, added once.
  first->UpdateNicknameInternal("Once");
  // Handlers are not doubled by the second account created above; a second one here would save
  // each name twice.
  EXPECT_EQ(first->OnNicknameChanged.count(), 1);
}

}  // namespace
