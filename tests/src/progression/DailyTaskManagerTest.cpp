/*
 * Drives DailyTaskManager through launches, progress reports, reward claims and restarts, and
 * checks its tasks, its streak, its stored keys and the analytics it sends. A typical test
 * launches on a chosen date, overwrites some drawn tasks with known ones, reports progress, then
 * quits and relaunches on another date. EncryptedPrefs carries state across Restart, so tests that
 * loop over cases seed or delete the keys they depend on before launching. Those keys must be
 * written before LaunchManager, because the launch is what compares the dates and loads or draws
 * the set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "account/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/services/AnalyticsService.h"
#include "progression/DailyTaskManager.h"
#include "progression/DailyTaskRecords.h"
#include "race/MapList.h"
#include "DailyTaskScene.h"
#include "support/EngineTest.h"

using engine::EncryptedPrefs;
using engine::services::AnalyticsService;
using namespace progressiontest;

namespace {

class DailyTaskManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the drawn set the same on each run.
    engine::Random::InitState(7);
  }

  // Gives the parameter strings of the events with this name, in sending order. Restart empties
  // the event list, so the result covers the current launch only.
  std::vector<std::string> Events(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& e : AnalyticsService::events())
      if (e.name == name) found.push_back(e.parameters);
    return found;
  }

  /// Ends this launch as the app does and starts a new process.
  void QuitAndRestart() {
    // The quit notice has to come first: it makes the manager write pending progress, which
    // Restart alone would lose.
    engine::Application::NotifyQuit();
    Restart();
  }

  // The definition pointer stays unset, so a claim on such a task depends on the manager finding
  // definitionId among its definitions.
  static DailyTask Task(std::string id, DailyTaskType type, int target, std::string map = "", int threshold = 0) {
    DailyTask t;
    t.definitionId = std::move(id);
    t.type = type;
    t.targetValue = target;
    t.mapReferenceName = std::move(map);
    t.speedThreshold = threshold;
    return t;
  }

  /// Finishes every task of today's set.
  static void CompleteAll(DailyTaskManager* m) {
    // Writing the fields directly skips the reports, so progress and the completed flag must be
    // set together here.
    for (auto& t : m->activeTasks) {
      t.currentProgress = static_cast<float>(t.targetValue);
      t.isCompleted = true;
    }
    m->ReportOvertakes(0, "");  // any report runs the streak check
  }
};

TEST_F(DailyTaskManagerTest, FirstLaunchDrawsTwoNormalAndOneHardTaskWithoutAStreakReset) {
  auto* m = LaunchManager(Date(2026, 3, 10));
  ASSERT_EQ(m->activeTasks.size(), 3u);
  EXPECT_FALSE(m->activeTasks[0].isHard);
  EXPECT_FALSE(m->activeTasks[1].isHard);
  EXPECT_TRUE(m->activeTasks[2].isHard);
  // Dates are stored as eight digits, year first, with month and day padded to two.
  EXPECT_EQ(EncryptedPrefs::GetString(DailyTaskManager::LastDateKey), "20260310");
  EXPECT_TRUE(Events("Streak Reset").empty());
  ASSERT_EQ(Events("Task Day Started").size(), 1u);
  std::string types;
  // The expected list is built from the drawn tasks, so this check does not depend on which kinds
  // the seed picks.
  for (const auto& t : m->activeTasks) types += (types.empty() ? "" : ",") + DailyTaskTypeName(t.type);
  EXPECT_EQ(Events("Task Day Started")[0], "{\"count\":3,\"types\":\"" + types + "\",\"streak\":0}");

  auto maps = MapList::Instance();
  for (const auto& t : m->activeTasks) {
    // The bounds are the default value range of Definition, and both ends are allowed.
    EXPECT_GE(t.targetValue, 500);
    EXPECT_LE(t.targetValue, 2000);
    EXPECT_EQ(t.definition->taskId, t.definitionId);
    if (t.type == DailyTaskType::TimeAboveSpeed) {
      EXPECT_GE(t.speedThreshold, 160);
      EXPECT_LE(t.speedThreshold, 200);
    }
    if (t.type == DailyTaskType::DriveDistanceOnMap) {
      // The drawn map name must resolve in the map list, otherwise the goal could not be matched
      // to a map.
      ASSERT_TRUE(maps->GetByName(t.mapReferenceName));
      EXPECT_NE(maps->GetByName(t.mapReferenceName)->mode, 4) << "free roam has no distance goal";
    }
  }
}

TEST_F(DailyTaskManagerTest, ARelaunchOnTheSameDateKeepsTheSavedTasksAndSendsNothing) {
  // The two launches are fourteen hours apart on one date; only the date may decide whether a new
  // set is drawn.
  auto* m = LaunchManager(Date(2026, 3, 10, 9));
  m->activeTasks[0].currentProgress = 12.5f;
  m->activeTasks[0].isClaimed = true;
  m->ReportOvertakes(0, "");
  // Comparing the JSON text covers each serialized field at once, including the fractional
  // progress and the claimed flag.
  const std::string saved = engine::JsonUtility::ToJson(DailyTaskSaveData{m->activeTasks});
  QuitAndRestart();

  m = LaunchManager(Date(2026, 3, 10, 23));
  EXPECT_EQ(engine::JsonUtility::ToJson(DailyTaskSaveData{m->activeTasks}), saved);
  EXPECT_TRUE(AnalyticsService::events().empty());
  // A pointer cannot outlive the process, so the launch has to tie the loaded task to its
  // definition again.
  EXPECT_TRUE(m->activeTasks[0].definition);
}

TEST_F(DailyTaskManagerTest, EachReportAdvancesOnlyItsOwnKindOnAMatchingMap) {
  auto* m = LaunchManager(Date(2026, 3, 10));
  // A task without a map accepts reports from anywhere, while a task with a map needs the report
  // to name it. The third task therefore stays at 0 although its kind matches the money report.
  m->activeTasks = {Task("drive", DailyTaskType::DriveDistanceOnMap, 10, "Coast Road"),
                    Task("money", DailyTaskType::CollectMoney, 1000),
                    Task("money", DailyTaskType::CollectMoney, 1000, "Coast Road"),
                    Task("overtake", DailyTaskType::OvertakeCars, 10),
                    Task("drift", DailyTaskType::DriftDistance, 100),
                    Task("survive", DailyTaskType::SurviveTime, 60),
                    Task("speed", DailyTaskType::TimeAboveSpeed, 30, "", 170)};
  m->ReportDistanceDriven(2.5f, "coast road");  // map names match ignoring case
  m->ReportDistanceDriven(4, "Night Highway");
  m->ReportMoneyCollected(300, "");  // the results panel names no map
  m->ReportOvertake("Night Highway");
  m->ReportOvertakes(3, "Bomb Run");
  m->ReportDriftMeters(12, "");
  m->ReportSurviveSeconds(0.5f, "Coast Road");
  // Reaching the threshold exactly counts: 170 adds one second, 169.9 adds nothing.
  m->ReportTimeAboveSpeed(1, 170, "");
  m->ReportTimeAboveSpeed(1, 169.9f, "");
  // Values stand in the order of the tasks above. The drive task keeps 2.5 because the 4 came from
  // another map, and the overtakes are 1 + 3 = 4.
  const std::vector<float> expected = {2.5f, 300, 0, 4, 12, 0.5f, 1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(m->activeTasks[i].currentProgress, expected[i]) << i;
  EXPECT_TRUE(Events("Task Completed").empty());
}

TEST_F(DailyTaskManagerTest, AReportStopsAtTheTargetAndAnnouncesTheCompletionOnce) {
  auto* m = LaunchManager(Date(2026, 3, 10));
  m->activeTasks = {Task("money", DailyTaskType::CollectMoney, 1000), Task("drive", DailyTaskType::DriveDistanceOnMap, 5)};
  // 900 + 300 would be 1200, so the first report is cut to the target of 1000 and completes the
  // task; the second finds it completed and must change nothing.
  m->activeTasks[0].currentProgress = 900;
  m->ReportMoneyCollected(300, "");
  m->ReportMoneyCollected(300, "");
  m->ReportDistanceDriven(7, "Coast Road");
  EXPECT_FLOAT_EQ(m->activeTasks[0].currentProgress, 1000);
  EXPECT_TRUE(m->activeTasks[0].isCompleted);
  EXPECT_FLOAT_EQ(m->activeTasks[1].currentProgress, 5);
  EXPECT_TRUE(m->activeTasks[1].isCompleted);
  EXPECT_EQ(Events("Task Completed"), std::vector<std::string>{"{\"taskId\":\"money\",\"type\":\"CollectMoney\",\"isHard\":false,\"streak\":0}"});
}

TEST_F(DailyTaskManagerTest, AClaimPaysTheDefinitionsMoneyRaisedByTheStreakOnce) {
  struct Case {
    int streak;
    int base;
    int paid;
  };
  // The streak adds 5% a day and stops at 14 days: 3 days give 1000 + 15% = 1150, and 20 days
  // count as 14, giving 1000 + 70% = 1700. Seven days on 750 give 1012.5, paid as 1012.
  for (const Case c : {Case{0, 1000, 1000}, Case{3, 1000, 1150}, Case{20, 1000, 1700}, Case{7, 750, 1012}}) {
    SCOPED_TRACE(c.streak);
    Restart();
    // Storing today as the last date makes the launch a same-day one, so the seeded streak is not
    // judged or reset.
    EncryptedPrefs::SetInt(DailyTaskManager::StreakKey, c.streak);
    EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, "20260310");
    auto* m = LaunchManager(Date(2026, 3, 10), {Definition("money", DailyTaskType::CollectMoney, false, c.base)});
    // A second open task keeps the streak where it is.
    m->activeTasks = {Task("money", DailyTaskType::CollectMoney, 100), Task("open", DailyTaskType::DriftDistance, 100)};
    m->activeTasks[0].rewardMoney = 1;  // the saved figure is only shown
    const int before = PlayerManager::Instance()->Money();
    // Starting from -1 shows that a refused claim really writes 0 to the output.
    int paid = -1;
    EXPECT_FALSE(m->TryClaimReward(m->activeTasks[0], paid)) << "not completed yet";
    EXPECT_EQ(paid, 0);
    m->ReportMoneyCollected(100, "");
    ASSERT_TRUE(m->TryClaimReward(m->activeTasks[0], paid));
    EXPECT_EQ(paid, c.paid);
    EXPECT_FALSE(m->TryClaimReward(m->activeTasks[0], paid));
    EXPECT_EQ(paid, 0);
    // The balance is compared as a difference, since money persists from one case to the next.
    EXPECT_EQ(PlayerManager::Instance()->Money() - before, c.paid);
    EXPECT_EQ(Events("Task Claimed").size(), 1u);
  }
}

TEST_F(DailyTaskManagerTest, AClaimWithoutItsDefinitionIsRefusedAndTheTaskStaysOpen) {
  auto* m = LaunchManager(Date(2026, 3, 10));
  // No standard definition has this id. The reward comes from the definition, so without one there
  // is nothing to pay, and marking the task claimed would lose it for good.
  m->activeTasks = {Task("gone", DailyTaskType::CollectMoney, 10)};
  m->ReportMoneyCollected(10, "");
  int paid = -1;
  EXPECT_FALSE(m->TryClaimReward(m->activeTasks[0], paid));
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(m->activeTasks[0].isClaimed);
}

TEST_F(DailyTaskManagerTest, TheStreakRisesOncePerDateAndSurvivesOnlyAFullSetOnTheNextDate) {
  // One row is a first day on 10 March, finished or not, followed by a launch on another date.
  // Streak is the value expected after that second launch.
  struct Case {
    const char* name;
    bool complete;
    std::tm next;
    int streak;
    const char* reset;  // the "Streak Reset" parameters, or null
  };
  // A full set on 10 March gives a streak of 1. It survives a launch on the 11th and even one on
  // the 8th, since an earlier date is not a missed day, but not one on the 12th. An open set
  // resets on the next day, and the reset is reported even when the streak was already 0.
  const Case cases[] = {
      {"next day after a full set", true, Date(2026, 3, 11), 1, nullptr},
      {"clock moved back", true, Date(2026, 3, 8), 1, nullptr},
      {"next day after an open set", false, Date(2026, 3, 11), 0,
       "{\"previousStreak\":0,\"missedDays\":false,\"previousDayCompleted\":false}"},
      {"a day missed", true, Date(2026, 3, 12), 0, "{\"previousStreak\":1,\"missedDays\":true,\"previousDayCompleted\":true}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Stored keys survive Restart, so they are removed here to make each case begin as a first
    // launch.
    EncryptedPrefs::DeleteKey(DailyTaskManager::LastDateKey);
    EncryptedPrefs::DeleteKey(DailyTaskManager::LastStreakDateKey);
    EncryptedPrefs::DeleteKey(DailyTaskManager::SaveKey);
    EncryptedPrefs::DeleteKey(DailyTaskManager::StreakKey);
    EncryptedPrefs::DeleteKey(DailyTaskManager::LongestStreakKey);
    auto* m = LaunchManager(Date(2026, 3, 10));
    if (c.complete) {
      CompleteAll(m);
      // The second call repeats the streak check on the same date, which must not raise the streak
      // again.
      CompleteAll(m);
      EXPECT_EQ(m->CurrentStreak(), 1) << "once per date";
      EXPECT_EQ(Events("Streak Increased"), std::vector<std::string>{"{\"streak\":1,\"longest\":1}"});
    }
    QuitAndRestart();
    m = LaunchManager(c.next);
    EXPECT_EQ(m->CurrentStreak(), c.streak);
    // A reset clears the current streak only; the longest one keeps its value.
    EXPECT_EQ(m->LongestStreak(), c.complete ? 1 : 0);
    if (c.reset)
      EXPECT_EQ(Events("Streak Reset"), std::vector<std::string>{c.reset});
    else
      EXPECT_TRUE(Events("Streak Reset").empty());
    // A new set is drawn on any change of date, also when the clock went back.
    EXPECT_EQ(m->activeTasks.size(), 3u);
    EXPECT_FALSE(m->AreAllTasksCompleted());
  }
}

TEST_F(DailyTaskManagerTest, ASetFinishedAfterMidnightRaisesTheStreakUnderTheNewDateOnly) {
  auto* m = LaunchManager(Date(2026, 3, 10, 23, 59));
  // From 23:59:00, 61 seconds lead to 00:00:01 on 11 March, while the set still belongs to the
  // 10th.
  harness.StepSeconds(61);  // the app is left running past midnight
  CompleteAll(m);
  EXPECT_EQ(EncryptedPrefs::GetString(DailyTaskManager::LastStreakDateKey), "20260311");
  QuitAndRestart();
  // The stored set is dated the 10th, so this launch draws a new one. The streak was already
  // raised under the 11th, so finishing the new set on that date leaves it at 1.
  m = LaunchManager(Date(2026, 3, 11, 8));
  EXPECT_EQ(m->CurrentStreak(), 1);
  CompleteAll(m);
  EXPECT_EQ(m->CurrentStreak(), 1);
}

TEST_F(DailyTaskManagerTest, ADamagedSaveReadsAsNoTasksAndNeverRaisesTheStreak) {
  // Three kinds of damage: text that is not JSON, a tasks field of the wrong type, and an object
  // without the field.
  for (const char* saved : {"{not json", "{\"tasks\":7}", "{}"}) {
    SCOPED_TRACE(saved);
    Restart();
    EncryptedPrefs::SetString(DailyTaskManager::SaveKey, saved);
    // With today as the last date the launch loads the save instead of drawing a new set, which is
    // how the damaged text gets read.
    EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, "20260310");
    EncryptedPrefs::SetInt(DailyTaskManager::StreakKey, 4);
    auto* m = LaunchManager(Date(2026, 3, 10));
    EXPECT_TRUE(m->activeTasks.empty());
    m->ReportOvertakes(0, "");
    EXPECT_EQ(m->CurrentStreak(), 4) << "an empty set is not a finished day";
    QuitAndRestart();
    // On the next date the empty set counts as unfinished, so the streak of 4 is lost and a fresh
    // set replaces the damaged one.
    m = LaunchManager(Date(2026, 3, 11));
    EXPECT_EQ(m->activeTasks.size(), 3u);
    EXPECT_EQ(m->CurrentStreak(), 0);
  }
  EXPECT_TRUE(log().Contains("do not read"));
}

TEST_F(DailyTaskManagerTest, ADamagedLastDateKeepsTheStreakOnlyForAFullSet) {
  // The dashes and the one-digit month do not fit the stored form, so no day gap can be worked out
  // and missedDays stays false. No finished set is stored either, so the streak of 5 is reset.
  EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, "2026-3-10");
  EncryptedPrefs::SetInt(DailyTaskManager::StreakKey, 5);
  auto* m = LaunchManager(Date(2026, 3, 11));
  EXPECT_EQ(m->CurrentStreak(), 0);
  EXPECT_EQ(Events("Streak Reset"), std::vector<std::string>{"{\"previousStreak\":5,\"missedDays\":false,\"previousDayCompleted\":false}"});
}

TEST_F(DailyTaskManagerTest, ProgressIsSavedInBatchesAndAtPauseAndQuit) {
  enum class End { Nothing, Wait, Pause, Quit };
  for (End end : {End::Nothing, End::Wait, End::Pause, End::Quit}) {
    SCOPED_TRACE(static_cast<int>(end));
    Restart();
    EncryptedPrefs::DeleteKey(DailyTaskManager::SaveKey);
    EncryptedPrefs::DeleteKey(DailyTaskManager::LastDateKey);
    // The deletions have to be written out too, because Restart brings back what was last saved.
    EncryptedPrefs::Save();
    auto* m = LaunchManager(Date(2026, 3, 10));
    harness.StepSeconds(11);  // the first day's set reaches the disk
    // The first task is rebuilt as a survival task without a map, so the reports below reach it
    // whatever was drawn. The target of 100 keeps the 25 seconds from completing it.
    m->activeTasks[0].currentProgress = 0;
    m->activeTasks[0].isCompleted = false;
    m->activeTasks[0].type = DailyTaskType::SurviveTime;
    m->activeTasks[0].mapReferenceName.clear();
    m->activeTasks[0].targetValue = 100;
    for (int i = 0; i < 50; ++i) m->ReportSurviveSeconds(0.5f, "");
    // Five seconds are too short for the next batch to be written, which is what the Nothing case
    // relies on; six more bring the wait to 11 and past it.
    harness.StepSeconds(5);
    if (end == End::Wait) harness.StepSeconds(6);
    if (end == End::Pause) engine::Application::NotifyPause(true);
    if (end == End::Quit) engine::Application::NotifyQuit();
    Restart();
    m = LaunchManager(Date(2026, 3, 10));
    // Fifty reports of 0.5 make 25. With neither a wait, a pause nor a quit, the last saved value
    // of 0 comes back.
    EXPECT_FLOAT_EQ(m->activeTasks[0].currentProgress, end == End::Nothing ? 0.0f : 25.0f);
  }
}

TEST_F(DailyTaskManagerTest, TheDrawAllowsSecondDistanceTasksAndFillsAShortHardPool) {
  // Both hard definitions share one kind, so picking different kinds yields a single hard task and
  // the second hard place must be filled another way.
  auto* m = LaunchManager(Date(2026, 3, 10), {Definition("d1", DailyTaskType::DriveDistanceOnMap),
                                              Definition("d2", DailyTaskType::DriveDistanceOnMap),
                                              Definition("m", DailyTaskType::CollectMoney),
                                              Definition("h1", DailyTaskType::SurviveTime, true),
                                              Definition("h2", DailyTaskType::SurviveTime, true)});
  m->normalTasksPerDay = 2;
  m->hardTasksPerDay = 2;
  // Two distance tasks are a matter of chance, so the flag collects over 40 seeds and one hit is
  // enough.
  bool sawTwoDistances = false;
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    m->GenerateNewDailyTasks();
    // The count must hold for each seed: two normal tasks, one hard one and the fill.
    ASSERT_EQ(m->activeTasks.size(), 4u);
    EXPECT_TRUE(m->activeTasks[2].isHard) << "one hard pick of the kind, then the fill";
    sawTwoDistances |= m->activeTasks[0].type == DailyTaskType::DriveDistanceOnMap &&
                       m->activeTasks[1].type == DailyTaskType::DriveDistanceOnMap;
  }
  EXPECT_TRUE(sawTwoDistances);
}

// Both limits are exclusive. Traffic of 25 fails and 26 passes; a speed of 120 fails even in
// traffic of 40, and 120.01 passes at 26. The form with one argument applies the traffic limit
// alone.
TEST(DailyTaskManagerGateTest, ProgressNeedsDenseTrafficAndMoreThan120) {
  EXPECT_FALSE(DailyTaskManager::AllowedProgress(25));
  EXPECT_TRUE(DailyTaskManager::AllowedProgress(26));
  EXPECT_FALSE(DailyTaskManager::AllowedProgress(120.0f, 40));
  EXPECT_TRUE(DailyTaskManager::AllowedProgress(120.01f, 26));
  EXPECT_FALSE(DailyTaskManager::AllowedProgress(200.0f, 25));
}

}  // namespace
