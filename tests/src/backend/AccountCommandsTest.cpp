/*
 * Runs the account commands through the action queue against a test backend. Enqueue applies a
 * command to the local account at once; the answer then either brings the backend's values, which
 * replace the local ones, or has the command undone. Completion carries the outcome, true for
 * accepted and false for rolled back. The tests need a signed-in player and compare the local
 * account, the recorded events and the backend's playerData. The last suite sends tuning through
 * CarManager, which uses the same queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "account/CarManager.h"
#include "account/PlayerManager.h"
#include "backend/ActionQueueManager.h"
#include "backend/AdRewardCommand.h"
#include "backend/BuyCarCommand.h"
#include "backend/FinishHighwayCommand.h"
#include "backend/RemoveAdsCommand.h"
#include "backend/SpinPlateCommand.h"
#include "backend/UpdateNicknameCommand.h"
#include "backend/UpdateTuningCommand.h"
#include "engine/tasks/Task.h"

namespace {

using engine::LogType;

/// A command whose answer is held back for `seconds` of real time before the request goes out.
template <class C>
class Slow : public C {
 public:
  // The delay comes first and the rest goes to the wrapped command's constructor, so (2.5f, 100,
  // 0, 0, 1.0f) is a run of 100 whose request leaves after 2.5 s.
  template <class... A>
  explicit Slow(float seconds, A&&... args) : C(std::forward<A>(args)...), seconds_(seconds) {}
  // Only the sending is replaced. Execute and Undo stay those of the wrapped command, so the queue
  // applies it at once and can roll it back during the wait.
  engine::AsyncTask<RequestResponse> SendToServer() override {
    co_await engine::Task::Delay(seconds_, engine::DelayType::Realtime);
    co_return co_await C::SendToServer();
  }

 private:
  float seconds_;
};

class AccountCommandsTest : public backendtest::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
    // Added after signing in, so the lists begin with the test's own changes.
    player().OnMoneyChanged.AddHandler([this](int money) { balances.push_back(money); });
    player().OnNicknameChanged.AddHandler([this] { ++nicknameEvents; });
  }
  PlayerManager& player() { return *PlayerManager::Instance(); }
  CarManager& cars() { return *CarManager::Instance(); }

  /// Enqueues the command alone; checks it applied at once; runs until its outcome.
  bool Run(const std::shared_ptr<IActionCommand>& command) {
    ActionQueueManager::Instance()->Enqueue({command});
    // The completion belongs to the command, so its outcome can be awaited after the command was
    // handed to the queue.
    auto outcome = command->Completion().Task();
    return Await(std::move(outcome));
  }

  std::vector<int> balances;
  int nicknameEvents = 0;
};

TEST_F(AccountCommandsTest, AdRewardPaysAtOnceAndTakesTheBackendsBalance) {
  ASSERT_EQ(player().Money(), 5000);
  auto command = std::make_shared<AdRewardCommand>();
  ActionQueueManager::Instance()->Enqueue({command});
  EXPECT_EQ(player().Money(), 6500) << "applied before any answer";
  EXPECT_TRUE(Await(command->Completion().Task()));
  // The two sides start apart: 5000 + 1500 = 6500 locally, 100000 + 1500 = 101500 at the backend.
  EXPECT_EQ(player().Money(), 101500) << "the backend's balance wins";
  EXPECT_EQ(balances, (std::vector<int>{6500, 101500}));

  // An answer that matches the local balance raises nothing more.
  server().playerData.money = player().Money();
  balances.clear();
  EXPECT_TRUE(Run(std::make_shared<AdRewardCommand>()));
  // Both sides now go from 101500 to 103000, so only the local change is reported.
  EXPECT_EQ(balances, (std::vector<int>{103000}));
}

TEST_F(AccountCommandsTest, FinishHighwayPaysTheRunAndUndoesToTheOldBalance) {
  server().playerData.money = 0;
  // The run earns (100 + 20 + 30) x 1.5 = 225. Locally 5000 becomes 5225, then the answer sets
  // 225, which is the backend's 0 plus the same earnings.
  EXPECT_TRUE(Run(std::make_shared<FinishHighwayCommand>(100, 20, 30, 1.5f)));
  EXPECT_EQ(balances.front(), 5225) << "225 at once";
  EXPECT_EQ(player().Money(), 225) << "then the backend's, even when lower";

  // Driven by hand, without the queue, so that money can change between Execute and Undo.
  FinishHighwayCommand run(100, 20, 30, 1.5f);
  run.Execute();
  // Execute brings 225 to 450 and this makes it 457. Undo puts back the balance it remembered and
  // does not subtract the earnings, so the 7 goes as well.
  player().UpdateMoney(player().Money() + 7);
  run.Undo();
  EXPECT_EQ(player().Money(), 225) << "back to the balance from before the run";
}

TEST_F(AccountCommandsTest, BuyCarChargesTheCatalogueAndMarksTheEntry) {
  // The entry starts unowned and with tuning text, so the test can see that buying sets both:
  // owned, and tuning back to "{}".
  cars().SyncCars(std::vector<PlayerCarInfo>{{2, "Camry", false, "old"}});
  auto buy = std::make_shared<BuyCarCommand>(2);
  ActionQueueManager::Instance()->Enqueue({buy});
  // The price is taken without a look at the balance, so it stands at -35000 until the backend
  // answers with 100000 - 40000 = 60000.
  EXPECT_EQ(player().Money(), 5000 - 40000);
  EXPECT_EQ(cars().GetCarInfo(2), (PlayerCarInfo{2, "Camry", true, "{}"}));
  EXPECT_TRUE(Await(buy->Completion().Task()));
  EXPECT_EQ(player().Money(), 60000);
  EXPECT_TRUE(server().playerData.cars[2].isOwned);

  // A car without an entry: nothing changes either way.
  BuyCarCommand none(5);
  none.Execute();
  none.Undo();
  EXPECT_EQ(player().Money(), 60000);
  EXPECT_FALSE(cars().GetCarInfo(5));
}

TEST_F(AccountCommandsTest, NicknameTakesTheBackendsCleanedName) {
  // The account first takes the name as given, tags included, because the cleaning is done by the
  // backend.
  EXPECT_TRUE(Run(std::make_shared<UpdateNicknameCommand>("<b>Racer77</b>")));
  EXPECT_EQ(player().Nickname(), "Racer77");
  EXPECT_EQ(nicknameEvents, 2) << "once at once, once for the backend's name";
  EXPECT_EQ(server().playerData.nickname, "Racer77");
}

TEST_F(AccountCommandsTest, RemoveAdsAndTuningAndSpinReachTheBackend) {
  EXPECT_TRUE(Run(std::make_shared<RemoveAdsCommand>(1000)));
  EXPECT_TRUE(player().IsAdsRemoved());
  // The backend's 100000 less 1000. The spin further down takes another 100 and leaves 98900.
  EXPECT_EQ(player().Money(), 99000);

  cars().SyncCars(std::vector<PlayerCarInfo>{{1, "VESTA", true, ""}});
  EXPECT_TRUE(Run(std::make_shared<UpdateTuningCommand>(1, R"({"tuners":[]})")));
  EXPECT_EQ(cars().GetTuningJson(1), R"({"tuners":[]})");
  EXPECT_EQ(server().playerData.cars[1].tuningJSON, R"({"tuners":[]})");

  auto spin = std::make_shared<SpinPlateCommand>(1, "eu1", "77");
  ActionQueueManager::Instance()->Enqueue({spin});
  EXPECT_EQ(player().Money(), 98900) << "the spin is paid at once";
  EXPECT_FALSE(spin->plateText().empty()) << "with a plate to show";
  EXPECT_TRUE(Await(spin->Completion().Task()));
  // The plate shown at first is drawn locally, and the answer replaces it with the one the backend
  // drew.
  EXPECT_EQ(spin->plateText(), server().dummyPlates.lastSpinResult);
  EXPECT_EQ(player().Money(), 98900);
  EXPECT_TRUE(cars().GetCarInfo(1)->isOwned) << "a spin buys nothing";
  EXPECT_EQ(server().playerData.cars[1].isOwned, true);
}

TEST_F(AccountCommandsTest, RejectedCommandsAreUndone) {
  // Both entries are unowned and have tuning text of their own, so buying or tuning them changes
  // something that the rollback must put back, "mine" and "t3" included.
  cars().SyncCars(std::vector<PlayerCarInfo>{{0, "Infiniti", false, "mine"}, {3, "MB_w204", false, "t3"}});
  struct Case {
    const char* name;
    std::shared_ptr<IActionCommand> command;
  };
  const std::vector<Case> cases = {
      {"remove ads at the wrong price", std::make_shared<RemoveAdsCommand>(999)},
      {"buy a car the backend owns", std::make_shared<BuyCarCommand>(0)},
      {"tune a car the backend does not own", std::make_shared<UpdateTuningCommand>(3, "{}")},
      {"a nickname the backend refuses", std::make_shared<UpdateNicknameCommand>("ab")},
      {"spin an unknown plate type", std::make_shared<SpinPlateCommand>(0, "xx9", "")},
  };
  for (const auto& c : cases) {
    // Taken anew before each command, as the rollback must return to exactly this state and not
    // just to some earlier one.
    const int money = player().Money();
    const std::string nickname = player().Nickname();
    const auto table = cars().Cars();
    EXPECT_FALSE(Run(c.command)) << c.name;
    EXPECT_EQ(player().Money(), money) << c.name;
    EXPECT_EQ(player().Nickname(), nickname) << c.name;
    EXPECT_FALSE(player().IsAdsRemoved()) << c.name;
    EXPECT_EQ(cars().Cars(), table) << c.name;
    EXPECT_TRUE(log().Contains(LogType::Error, "[ActionQueueManager] Server rejected action: . Rolling back 1 command(s)."))
        << c.name;
    harness.StepSeconds(0.6f);  // past the spin interval
  }
}

TEST_F(AccountCommandsTest, AnAnswerPastTheBoundRollsBackUntilItArrives) {
  struct Case {
    float delay;
    bool applied;  // the command's effect after the late answer
  };
  // At 2.5 s the answer misses the 2 s bound but still counts, so the run is applied after all. At
  // 40 s the wait has been given up, and the outcome is false.
  for (const Case& c : {Case{2.5f, true}, Case{40.0f, false}}) {
    Restart();
    SignIn();
    const int money = player().Money();
    auto run = std::make_shared<Slow<FinishHighwayCommand>>(c.delay, 100, 0, 0, 1.0f);
    ActionQueueManager::Instance()->Enqueue({run});
    EXPECT_EQ(player().Money(), money + 100);
    // Lies between the 2 s bound and the earlier of the two answers at 2.5 s, so the rollback is
    // seen while no answer is in.
    harness.StepSeconds(2.1f);
    EXPECT_EQ(player().Money(), money) << "rolled back after 2 s";
    // The queue stays blocked from the rollback until the outcome is settled, and is free again at
    // the end in both cases.
    EXPECT_TRUE(ActionQueueManager::Instance()->isBlocked());
    auto outcome = run->Completion().Task();
    RunUntilDone(outcome, 60.0f);
    EXPECT_EQ(outcome.GetResult(), c.applied) << c.delay;
    // After a late acceptance the backend's balance applies. Otherwise the one from before the run
    // stays.
    EXPECT_EQ(player().Money(), c.applied ? server().playerData.money : money) << c.delay;
    EXPECT_FALSE(ActionQueueManager::Instance()->isBlocked());
  }
}

}  // namespace

namespace {

// Takes over the signed-in setup and the helpers of the command tests under a suite name of its
// own.
class CarManagerTuningTest : public AccountCommandsTest {};

TEST_F(CarManagerTuningTest, UpdateTuningGoesThroughTheQueueAndYieldsTheOutcome) {
  cars().SyncCars(std::vector<PlayerCarInfo>{{1, "VESTA", true, ""}});
  // The returned task gives the command's outcome, so the caller needs neither the command nor the
  // queue.
  EXPECT_TRUE(Await(cars().UpdateTuning(1, R"({"tuners":[{"key":"paint","value":"{}"}]})")));
  EXPECT_EQ(cars().GetTuningJson(1), R"({"tuners":[{"key":"paint","value":"{}"}]})");
  EXPECT_EQ(server().playerData.cars[1].tuningJSON, R"({"tuners":[{"key":"paint","value":"{}"}]})");

  // A car the backend does not own: the server refuses, the caller hears false.
  cars().SyncCars(std::vector<PlayerCarInfo>{{1, "VESTA", true, ""}, {3, "Camry", true, ""}});
  // The local entry is marked as owned, so the refusal comes from the backend's own record of the
  // car.
  EXPECT_FALSE(Await(cars().UpdateTuning(3, "{}")));
}

}  // namespace
