/*
 * Pins the clock to the afternoon of 10 March 2026, builds a scheduler component, and reads what
 * LocalNotifications recorded back as day offsets from that date. The scene start is exercised by
 * stepping frames, while the other tests call ScheduleRandomReminders or ScheduleReminders
 * directly and step none. LocalNotifications is the shared state, so a test that schedules
 * beforehand must reckon with its own entries.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/math/Random.h"
#include "engine/services/DeviceClock.h"
#include "engine/services/LocalNotifications.h"
#include "progression/DailyReminderScheduler.h"
#include "DailyTaskScene.h"
#include "support/EngineTest.h"

using engine::services::DeviceClock;
using engine::services::LocalNotifications;
using progressiontest::Date;

namespace {

class DailyReminderSchedulerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationSettings::SetSelectedLocale({"en", "English"});
    DeviceClock::Set(Date(2026, 3, 10, 15, 30));
  }
  // The object stays inactive while the fields are filled, so the component is activated with its
  // configuration in place.
  static DailyReminderScheduler* Make(int min = 2, int max = 3, int days = 30, std::string table = "Reminders") {
    auto* go = engine::GameObject::Create("Reminders");
    go->SetActive(false);
    auto* s = go->AddComponent<DailyReminderScheduler>();
    s->reminderTable = std::move(table);
    s->daysIntervalMin = min;
    s->daysIntervalMax = max;
    s->daysToSchedule = days;
    go->SetActive(true);
    return s;
  }
  // Offsets keep the order of the scheduled list; the base is the date set in SetUp, so 12 March
  // gives 2.
  static std::vector<int64_t> DaysAfterToday() {
    std::vector<int64_t> days;
    for (const auto& n : LocalNotifications::scheduled()) days.push_back(DeviceClock::DaysBetween(Date(2026, 3, 10), n.at));
    return days;
  }
};

TEST_F(DailyReminderSchedulerTest, TheSceneStartReplacesEveryNotificationWithAfternoonRemindersEveryOtherDay) {
  // This entry sits on a different channel from the random reminders, so its absence below shows
  // that the cancel is not limited to one channel.
  LocalNotifications::Schedule({"old", "old", false, "DailyTasks", Date(2026, 3, 11)});
  Make();
  harness.StepFrames(3);
  const auto& calls = LocalNotifications::calls();
  ASSERT_GE(calls.size(), 7u);
  // Index 0 is the Schedule call made by this test, so the six calls compared stand at 1 to 6.
  // Cancelling has to come before the first new reminder, or it would remove that one too.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 7),
            (std::vector<std::string>{"initialize Reminder", "permission", "cancel scheduled", "cancel delivered",
                                      "clear badge", "schedule Reminder"}));
  // The upper gap bound is exclusive, so 2 to 3 means a gap of 2. The horizon is exclusive too: 28
  // + 2 = 30 is not below 30, which leaves 14 reminders.
  EXPECT_EQ(DaysAfterToday(), (std::vector<int64_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}));
  for (const auto& n : LocalNotifications::scheduled()) {
    EXPECT_GE(n.at.tm_hour, 14);
    EXPECT_LE(n.at.tm_hour, 17);
    EXPECT_GE(n.at.tm_min, 0);
    EXPECT_LE(n.at.tm_min, 59);
    EXPECT_EQ(n.channelId, "Reminder");
    EXPECT_FALSE(n.showInForeground);
    EXPECT_FALSE(n.title.empty());
    EXPECT_EQ(n.text.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(log().Contains("14 daily reminders scheduled with random times and content."));
  ASSERT_EQ(LocalNotifications::channels().size(), 1u);
  EXPECT_EQ(LocalNotifications::channels()[0].description, "Daily reminder notifications");
}

TEST_F(DailyReminderSchedulerTest, GapsComeFromTheirRangeAndAZeroGapIsRefused) {
  std::set<int64_t> gaps;
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    LocalNotifications::CancelAllScheduledNotifications();
    Make(1, 3)->ScheduleRandomReminders().Forget();
    const auto days = DaysAfterToday();
    for (size_t i = 1; i < days.size(); ++i) gaps.insert(days[i] - days[i - 1]);
  }
  // Twenty seeds make both gaps turn up; a 3 would mean that the upper bound had become inclusive.
  EXPECT_EQ(gaps, (std::set<int64_t>{1, 2}));

  LocalNotifications::CancelAllScheduledNotifications();
  Make(0, 1, 5)->ScheduleRandomReminders().Forget();
  // A range of 0 to 1 could draw only 0 and would never move forward; with the gap raised to 1,
  // days 1 to 4 fit below the horizon of 5.
  EXPECT_EQ(DaysAfterToday(), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(log().Contains("the gap is at least 1"));
}

TEST_F(DailyReminderSchedulerTest, AHorizonAtTheFirstGapOrAMissingTableSchedulesNothing) {
  // The first reminder would fall on day 2, which is not below the horizon of 2.
  Make(2, 3, 2)->ScheduleRandomReminders().Forget();
  EXPECT_TRUE(LocalNotifications::scheduled().empty());
  EXPECT_TRUE(log().Contains("0 daily reminders scheduled"));
  LocalNotifications::Schedule({"old", "old", false, "Reminder", Date(2026, 3, 12)});
  Make(2, 3, 30, "No Such Table")->ScheduleRandomReminders().Forget();
  EXPECT_TRUE(LocalNotifications::scheduled().empty()) << "cancelled before the table is read";
  EXPECT_TRUE(log().Contains("LocalizedStringTable not loaded or empty!"));
}

TEST_F(DailyReminderSchedulerTest, DailyTaskRemindersComeOncePerDayFromTomorrowWithoutCancelling) {
  LocalNotifications::Schedule({"old", "old", false, "Reminder", Date(2026, 3, 12)});
  auto* s = Make();
  s->dailyReminders = {{{"Texts", "Task drive title"}, {"Texts", "Task money title"}}};
  s->ScheduleReminders();
  const auto& all = LocalNotifications::scheduled();
  // The old entry stays at index 0 and 14 task reminders follow it, so index 1 is the first new
  // one.
  ASSERT_EQ(all.size(), 15u);
  EXPECT_EQ(DeviceClock::DaysBetween(Date(2026, 3, 10), all[1].at), 1);
  EXPECT_EQ(all[1].at.tm_hour, 12);
  EXPECT_EQ(all[1].title, "Road trip");
  EXPECT_EQ(all[1].channelId, "DailyTasks");
  EXPECT_TRUE(log().Contains("Scheduled 14 Daily Task reminders."));
}

}  // namespace
