/*
 * Checks the results panel that comes up 1.5 s after the player's death. Build makes the panel
 * with its labels, and Crash then drives a race to a known end, so the texts, the money, the
 * analytics events and the daily task progress can be compared with fixed figures. The order
 * matters: preferences come first, then the panel, which must be active to hear of the death, and
 * then the crash. Doubling the reward works on the sum the panel has already shown and closes it
 * to further results.
 */
#include "race/LN_UIGameOverPanel.h"

#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Text.h"
#include "progression/DailyTaskManager.h"
#include "race/LN_UICountAnimation.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficPooling.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::services::AnalyticsService;
using racetest::Mode;

namespace {

class GameOverPanelTest : public test::EngineTest {
 protected:
  // Makes a text label below the panel, so panel must already be set. With counting on, the label
  // also gets the component that runs its number up from zero.
  engine::Ref<engine::Text> Label(const char* name, bool counting = false) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(panel->transform());
    auto* text = go->AddComponent<engine::Text>();
    if (counting) go->AddComponent<LN_UICountAnimation>();
    return text;
  }

  // Called by each test instead of SetUp, so that preferences can be written before the panel
  // exists. The panel's object is inactive until its fields are filled in.
  void Build() {
    auto* go = GameObject::Create("Game Over");
    go->SetActive(false);
    panel = go->AddComponent<LN_UIGameOverPanel>();
    panel->content = GameObject::Create("Content");
    panel->content->SetActive(false);
    panel->overspeedText = Label("Caption");
    panel->totalScore = Label("Score");
    panel->totalMoney = Label("Money", true);
    panel->totalDistance = Label("Distance");
    panel->totalNearMiss = Label("Near Misses");
    panel->totalOverspeed = Label("Overspeed");
    panel->totalOppositeDirection = Label("Opposite");
    panel->totalDistanceMoney = Label("Distance Money");
    panel->totalNearMissMoney = Label("Near Miss Money");
    panel->totalOverspeedMoney = Label("Overspeed Money");
    panel->totalOppositeDirectionMoney = Label("Opposite Money");
    panel->keepAboveKmh = {"Texts", "Keep above kmh"};
    panel->keepAboveMph = {"Texts", "Keep above mph"};
    panel->km = {"Texts", " km"};
    panel->miles = {"Texts", " mi"};
    panel->seconds = {"Texts", " s"};
    panel->restartButton = GameObject::Create("Restart");
    panel->restartButton->SetActive(false);
    panel->doubleRewardButton = GameObject::Create("Double");
    panel->OnPresent.AddHandler([this] { ++presented; });
    go->SetActive(true);
  }

  /// A run with these figures, ended by a crash paying {400, 120, 80, 0}.
  LN_PlayerHandler* Crash(Mode mode = Mode::OneWay) {
    race = racetest::MakeRace(mode);
    // The step lets the race and its player start up. The figures are written afterwards, directly
    // before the crash, so that no driven frame adds to them.
    harness.Step();
    run = race->player.get();
    run->score = 1234.9f;
    run->distance = 10;
    run->nearMisses = 7;
    run->highSpeedTotal = 12.34f;
    run->opposideDirectionTotal = 3.25f;
    race->CrashedPlayer(run, {400, 120, 80, 0});
    return run;
  }

  // Returns the names of the race-end events in the order they were sent. The search matches part
  // of a name, so "First Race End" is kept too, while unrelated events are dropped.
  std::vector<std::string> Reported() const {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsService::events())
      if (e.name.find("Race End") != std::string::npos) names.push_back(e.name);
    return names;
  }

  LN_UIGameOverPanel* panel = nullptr;
  LN_GamePlayHandler* race = nullptr;
  LN_PlayerHandler* run = nullptr;
  int presented = 0;
};

TEST_F(GameOverPanelTest, ResultsComeUpAfterTheCrashAndTheTotalCountsUp) {
  Build();
  Crash();
  harness.StepSeconds(1.4f);
  EXPECT_FALSE(panel->content->activeSelf());
  harness.StepSeconds(0.15f);
  ASSERT_TRUE(panel->content->activeSelf());
  EXPECT_EQ(panel->overspeedText->text(), "Keep above kmh");
  // Score is cut off, not rounded, so 1234.9 shows as 1234. The seconds are rounded to one decimal
  // with a half going up: 3.25 shows as 3.3.
  EXPECT_EQ(panel->totalScore->text(), "1234");
  EXPECT_EQ(panel->totalDistance->text(), "10.00 km =");
  EXPECT_EQ(panel->totalNearMiss->text(), "7 =");
  EXPECT_EQ(panel->totalOverspeed->text(), "12.3 s =");
  EXPECT_EQ(panel->totalOppositeDirection->text(), "3.3");
  EXPECT_EQ(panel->totalDistanceMoney->text(), "$ 400");
  EXPECT_EQ(panel->totalNearMissMoney->text(), "$ 120");
  EXPECT_EQ(panel->totalOverspeedMoney->text(), "$ 80");
  EXPECT_EQ(panel->totalOppositeDirectionMoney->text(), "$ 0");
  // The total is the sum of the four payments: 400 + 120 + 80 + 0 = 600.
  EXPECT_EQ(panel->totalMoneyAmount, 600);
  EXPECT_TRUE(panel->restartButton->activeSelf());
  // The plain-digit total counts up from 0 at 3000 a second.
  int shown = std::stoi(panel->totalMoney->text());
  EXPECT_LT(shown, 600);
  harness.StepSeconds(0.3f);
  EXPECT_EQ(panel->totalMoney->text(), "600");
  // The presented event comes later than the results, once the player has had time to see them,
  // and must be raised only once.
  EXPECT_EQ(presented, 0);
  harness.StepSeconds(2);
  EXPECT_EQ(presented, 1);
}

TEST_F(GameOverPanelTest, MilesAndOnlineChangeTheirLabelsOnly) {
  PlayerPrefs::SetInt("Units", 1);
  Build();
  Crash();
  // Set between the crash and the results to show that the online state is looked up at that late
  // moment. Online the restart button stays hidden.
  engine::EncryptedPrefs::SetInt("Multiplayer", 1);  // read as the results come up
  harness.StepSeconds(1.6f);
  EXPECT_EQ(panel->overspeedText->text(), "Keep above mph");
  EXPECT_EQ(panel->totalDistance->text(), "6.21 mi =");
  EXPECT_FALSE(panel->restartButton->activeSelf());
}

TEST_F(GameOverPanelTest, RaceEndIsLoggedAlwaysAndReportedOnlyThroughTheGate) {
  Build();
  Crash(Mode::TimeAttack);
  harness.StepSeconds(1.6f);
  // The log line is written even though reporting is off. It carries the raw figures, so the
  // overspeed time appears as 12.34 here and as 12.3 on the panel.
  EXPECT_TRUE(log().Contains(R"([Race End] {"car":"Infiniti","map":)"));
  EXPECT_TRUE(log().Contains(R"("distance":10,"nearMiss":7,"secondsOverSpeed":12.34)"));
  EXPECT_TRUE(log().Contains(R"("mode":"TimeAttack","meanFps":)"));
  EXPECT_TRUE(Reported().empty());  // a missing gate is off here
  // With reporting off the first-race mark must stay unwritten, or the first race end would be
  // lost for good when reporting is turned on later.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstRaceEnd"));

}

TEST_F(GameOverPanelTest, FirstRaceEndGoesOnceWithTheFirstRaceEnd) {
  PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  Build();
  Crash();
  harness.StepSeconds(1.6f);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Race End", "First Race End"}));
  EXPECT_EQ(AnalyticsService::events().back().parameters.substr(0, 8), R"({"car":")");
  // The fallback is 1, so reading 0 proves that the mark was really stored.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstRaceEnd", 1), 0);
  // Raising the death event directly gives a second set of results without another race. Only the
  // plain event may follow, since the first one has been used up.
  LN_GamePlayHandler::OnPlayerDied.Raise(run, {1, 2, 3, 4});
  harness.StepSeconds(1.6f);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Race End", "First Race End", "Race End"}));
}

TEST_F(GameOverPanelTest, DailyTasksHearOfTheRunOnlyInEnoughTraffic) {
  struct Case {
    int traffic;
    float driven, collected;
  } cases[] = {{30, 10, 600}, {25, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traffic);
    PlayerPrefs::SetInt("TrafAmountRun", c.traffic);
    auto* tasks = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    GameObject::Create("Traffic")->AddComponent<LN_TrafficPooling>();
    DailyTask drive, money;
    drive.type = DailyTaskType::DriveDistanceOnMap;
    drive.targetValue = 1000;
    money.type = DailyTaskType::CollectMoney;
    money.targetValue = 100000;
    Build();
    Crash();
    // The tasks are assigned after Crash, which steps the engine, so nothing the manager does in
    // its first frame can replace them. They still arrive before the results report to them.
    tasks->activeTasks = {drive, money};
    harness.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(tasks->activeTasks[0].currentProgress, c.driven);
    EXPECT_FLOAT_EQ(tasks->activeTasks[1].currentProgress, c.collected);
    // Each case needs a fresh scene, since the manager, traffic pool and panel of the previous one
    // would otherwise still be there and react as well.
    Restart();
  }
}

TEST_F(GameOverPanelTest, DoublingPaysOnceReportsTheUndoubledSumAndEndsTheResults) {
  PlayerPrefs::SetInt("TrafAmountRun", 30);
  auto* tasks = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
  GameObject::Create("Traffic")->AddComponent<LN_TrafficPooling>();
  DailyTask money;
  money.type = DailyTaskType::CollectMoney;
  money.targetValue = 100000;
  Build();
  Crash();
  tasks->activeTasks = {money};
  harness.StepSeconds(2);
  int before = PlayerManager::Instance()->Money();
  int sum = panel->totalMoneyAmount;
  // The result is not awaited, yet the checks follow without a step in between, so payment, label
  // and button must all be done by the time the call returns.
  panel->DoubleTheReward().Forget();
  panel->DoubleTheReward().Forget();  // pressed twice: doubled once
  EXPECT_TRUE(panel->doubled);
  EXPECT_GT(PlayerManager::Instance()->Money(), before);
  int paid = PlayerManager::Instance()->Money() - before;
  EXPECT_EQ(panel->totalMoneyAmount, 2 * sum);
  EXPECT_EQ(panel->totalMoney->text(), "$ " + std::to_string(2 * sum));
  EXPECT_EQ(panel->totalMoney->color(), panel->doubledColor);
  EXPECT_FALSE(panel->doubleRewardButton->activeSelf());
  // The results reported 600 and doubling reports the original 600 again, which makes 1200.
  // Reporting the doubled sum instead would bring the task to 1800.
  EXPECT_FLOAT_EQ(tasks->activeTasks[0].currentProgress, 2.0f * sum);
  panel->DoubleTheReward().Forget();
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, paid);

  // A further death shows no results.
  panel->content->SetActive(false);
  LN_GamePlayHandler::OnPlayerDied.Raise(run, {1, 1, 1, 1});
  harness.StepSeconds(2);
  EXPECT_FALSE(panel->content->activeSelf());
}

TEST_F(GameOverPanelTest, DoublingWithoutAPlayerCarDoesNothing) {
  Build();
  // No race was made, so there is no player car to pay. The call must leave the doubled mark unset
  // and the button in place.
  panel->DoubleTheReward().Forget();
  EXPECT_FALSE(panel->doubled);
  EXPECT_TRUE(panel->doubleRewardButton->activeSelf());
}

}  // namespace
