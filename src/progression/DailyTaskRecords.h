/*
 * Plain records for saved daily tasks and for the analytics events around them. Each struct lists
 * its members in a Fields template, pairing a text key with a reference to the member, so one list
 * serves whatever visitor is passed in. The structs hold no logic; whoever creates one fills it.
 */
#pragma once

#include <string>
#include <vector>

#include "progression/DailyTask.h"

/// "DailyTasks_Save".
struct DailyTaskSaveData {
  std::vector<DailyTask> tasks;

  template <class V>
  void Fields(V& v) {
    // The quoted key is the stored name, separate from the member's name: renaming the member is
    // harmless, while changing the key stops data saved under the old one from matching.
    v("tasks", tasks);
  }
};

/// "Task Completed".
struct TaskInfo {
  std::string taskId;
  std::string type;
  bool isHard = false;
  int streak = 0;

  template <class V>
  void Fields(V& v) {
    v("taskId", taskId);
    v("type", type);
    v("isHard", isHard);
    v("streak", streak);
  }
};

/// "Task Claimed".
struct TaskClaimInfo {
  std::string taskId;
  std::string type;
  bool isHard = false;
  int baseReward = 0;
  int finalReward = 0;
  float multiplier = 0;
  int streak = 0;

  template <class V>
  void Fields(V& v) {
    v("taskId", taskId);
    v("type", type);
    v("isHard", isHard);
    v("baseReward", baseReward);
    v("finalReward", finalReward);
    v("multiplier", multiplier);
    v("streak", streak);
  }
};

/// "Task Day Started".
struct TaskDayInfo {
  int count = 0;
  std::string types;
  int streak = 0;

  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("types", types);
    v("streak", streak);
  }
};

/// "Streak Reset".
struct StreakResetInfo {
  int previousStreak = 0;
  // The two flags are independent, so one event can carry both reasons.
  bool missedDays = false;
  bool previousDayCompleted = false;

  template <class V>
  void Fields(V& v) {
    v("previousStreak", previousStreak);
    v("missedDays", missedDays);
    v("previousDayCompleted", previousDayCompleted);
  }
};

/// "Streak Increased".
struct StreakInfo {
  int streak = 0;
  int longest = 0;

  template <class V>
  void Fields(V& v) {
    v("streak", streak);
    v("longest", longest);
  }
};
