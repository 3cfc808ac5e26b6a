#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/Routine.h"

struct DailyReminder {
  engine::LocalizedPhrase Title;
  engine::LocalizedPhrase Text;
};

/// Replaces the game's notifications with a fresh series of reminders each time its scene starts:
/// random days a few days apart, a random afternoon time, a random text of the reminder table.
class DailyReminderScheduler : public engine::MonoBehaviour {
 public:
  static constexpr const char* CategoryId = "Reminder";
  static constexpr const char* CategoryIdDaily = "DailyTasks";

  /// Localisation table whose entries are "title\ntext"; empty for none.
  std::string reminderTable;
  int daysToSchedule = 30;
  int daysIntervalMin = 2;
  /// Excluded.
  int daysIntervalMax = 3;
  std::vector<DailyReminder> dailyReminders;
  int dailyHour = 12;
  int dailyMinute = 0;
  int dailyDaysToSchedule = 14;

  void Start() override;
  /// One daily-task reminder a day from tomorrow; scene controls may call it.
  void ScheduleReminders();
  /// The random series; completes once scheduled.
  engine::AsyncTask<void> ScheduleRandomReminders();

 private:
  engine::Routine StartSequence();
  int Gap(int minimum) const;
};
