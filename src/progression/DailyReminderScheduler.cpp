/*
 * Schedules two series of local notifications, each on its own channel. Start runs a coroutine
 * that waits for a locale and then for ScheduleRandomReminders, which clears the earlier
 * notifications, loads the reminder table and walks forward in random gaps of days.
 * ScheduleReminders adds one entry a day and clears nothing itself. Order matters between the two:
 * a daily series scheduled before the random one clears the list goes with it.
 */
#include "progression/DailyReminderScheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/math/Random.h"
#include "engine/services/DeviceClock.h"
#include "engine/services/LocalNotifications.h"

using engine::services::DeviceClock;
using engine::services::LocalNotifications;
using engine::services::NotificationChannel;
using engine::services::ScheduledNotification;

namespace {

// Keeps empty parts and always returns at least one: "a\nb" gives "a" and "b", "a" gives only "a",
// and "a\n" gives "a" and an empty string.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Counts in local seconds from today's midnight, so days past the end of a month roll over by
// themselves. Two days ahead at 14:05 is 172800 + 50400 + 300 = 223500 seconds after midnight.
std::tm At(const std::tm& now, int days, int hour, int minute) {
  const int64_t midnight = DeviceClock::ToLocalSeconds(DeviceClock::Midnight(now));
  return DeviceClock::FromLocalSeconds(midnight + int64_t{days} * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60);
}

}  // namespace

void DailyReminderScheduler::Start() { StartCoroutine(StartSequence()); }

engine::Routine DailyReminderScheduler::StartSequence() {
  co_yield engine::WaitForEndOfFrame();
  // The table entries are texts of the selected locale, so the series must not be built before
  // there is one.
  co_yield engine::WaitUntil([] { return engine::LocalizationSettings::SelectedLocale().has_value(); });
  co_yield engine::WaitForEndOfFrame();
  engine::AsyncTask<void> schedule = ScheduleRandomReminders();
  // The task lives in this coroutine's frame, and the wait keeps the frame alive until scheduling
  // has finished.
  co_yield engine::WaitUntil([&schedule] { return schedule.IsCompleted(); });
}

// The upper bound is excluded: with the defaults 2 and 3 each gap is 2, which gives days 2, 4, up
// to 28 of a 30-day horizon.
int DailyReminderScheduler::Gap(int minimum) const { return engine::Random::Range(minimum, daysIntervalMax); }

engine::AsyncTask<void> DailyReminderScheduler::ScheduleRandomReminders() {
  LocalNotifications::Initialize(NotificationChannel{CategoryId, "Reminder", "Daily reminder notifications", true});
  co_await LocalNotifications::RequestPermission();
  // Clearing comes before the table is loaded, so an empty table leaves no reminders at all rather
  // than the old ones.
  LocalNotifications::CancelAllScheduledNotifications();
  LocalNotifications::CancelAllDeliveredNotifications();
  LocalNotifications::ClearBadge();

  std::vector<std::string> entries;
  if (!reminderTable.empty()) entries = co_await engine::LocalizationSettings::GetTableEntriesAsync(reminderTable);
  if (entries.empty()) {
    engine::Debug::LogError("LocalizedStringTable not loaded or empty!");
    co_return;
  }
  // A gap of 0 days would never pass the horizon.
  int minimum = daysIntervalMin;
  if (minimum < 1) {
    engine::Debug::LogWarning(engine::Format("[Reminders] A gap of {0} days is too short; the gap is at least 1.", minimum));
    minimum = 1;
  }
  const std::tm now = DeviceClock::Now();
  const int64_t nowSeconds = DeviceClock::ToLocalSeconds(now);
  std::vector<std::string> noted;
  for (int day = Gap(minimum); day < daysToSchedule; day += Gap(minimum)) {
    // Upper bounds are excluded, so times run from 14:00 to 17:59.
    const int hour = engine::Random::Range(14, 18);
    const int minute = engine::Random::Range(0, 60);
    const std::tm t = At(now, day, hour, minute);
    if (DeviceClock::ToLocalSeconds(t) < nowSeconds) continue;
    const std::vector<std::string> parts = SplitLines(entries[engine::Random::Range(0, static_cast<int>(entries.size()))]);
    // The first line becomes the title and the second the text; further lines are ignored. An
    // entry without a line break costs its day, and the series goes on with the next one.
    if (parts.size() < 2) {
      engine::Debug::LogError("Can't find two texts for notification. It should be seperated with \\n");
      continue;
    }
    LocalNotifications::Schedule(ScheduledNotification{parts[0], parts[1], false, CategoryId, t});
    noted.push_back(engine::Format("Scheduled {0} | {1} on {2}", parts[0], parts[1], t));
  }
  engine::Debug::Log(engine::Format("{0} daily reminders scheduled with random times and content.", static_cast<int>(noted.size())));
  for (const std::string& line : noted) engine::Debug::Log(line);
}

void DailyReminderScheduler::ScheduleReminders() {
  LocalNotifications::Initialize(NotificationChannel{CategoryIdDaily, "Daily Tasks", "Reminders for daily tasks", true});
  const std::tm now = DeviceClock::Now();
  const int64_t nowSeconds = DeviceClock::ToLocalSeconds(now);
  int count = 0;
  for (int i = 1; i <= dailyDaysToSchedule; ++i) {
    const std::tm t = At(now, i, dailyHour, dailyMinute);
    // The empty check must come before the random index below; with no reminders configured the
    // loop schedules nothing and logs 0.
    if (DeviceClock::ToLocalSeconds(t) <= nowSeconds || dailyReminders.empty()) continue;
    const DailyReminder& reminder = dailyReminders[engine::Random::Range(0, static_cast<int>(dailyReminders.size()))];
    // The phrases are resolved now, so a reminder keeps the language that was selected when it was
    // scheduled.
    LocalNotifications::Schedule(
        ScheduledNotification{reminder.Title.GetLocalizedString(), reminder.Text.GetLocalizedString(), false, CategoryIdDaily, t});
    ++count;
  }
  engine::Debug::Log(engine::Format("Scheduled {0} Daily Task reminders.", count));
}
