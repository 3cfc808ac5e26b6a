#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/Routine.h"
#include "progression/DailyTask.h"

/// Three goals per local calendar day, advanced by the runs, with a streak of fully completed
/// days that raises the rewards. Kept across scenes; a later copy destroys itself.
class DailyTaskManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* SaveKey = "DailyTasks_Save";
  static constexpr const char* LastDateKey = "DailyTasks_LastDate";
  static constexpr const char* StreakKey = "DailyTasks_Streak";
  static constexpr const char* LongestStreakKey = "DailyTasks_LongestStreak";
  static constexpr const char* LastStreakDateKey = "DailyTasks_LastStreakDate";
  /// The resource the scenes configure the definitions from.
  static constexpr const char* DefinitionsResource = "Daily Task Definitions";

  // Configuration, set before the manager's object is activated.
  std::vector<std::shared_ptr<const DailyTaskDefinition>> allTaskDefinitions;
  int normalTasksPerDay = 2;
  int hardTasksPerDay = 1;
  float streakMoneyBonusPerDay = 0.05f;
  int maxStreakBonusDays = 14;
  float saveIntervalSeconds = 10;

  std::vector<DailyTask> activeTasks;

  /// The live manager, or null.
  static DailyTaskManager* Instance();
  /// The definitions of the resource, or none without it.
  static std::vector<std::shared_ptr<const DailyTaskDefinition>> LoadDefinitions();

  static bool AllowedProgress(int trafficCount) { return trafficCount > 25; }
  static bool AllowedProgress(float speedKmh, int trafficCount) { return trafficCount > 25 && speedKmh > 120; }

  void ReportDistanceDriven(float km, std::string_view currentMapReferenceName);
  void ReportMoneyCollected(float amount, std::string_view currentMapReferenceName);
  void ReportOvertake(std::string_view currentMapReferenceName);
  void ReportOvertakes(int amount, std::string_view currentMapReferenceName);
  void ReportDriftMeters(float meters, std::string_view currentMapReferenceName);
  void ReportSurviveSeconds(float seconds, std::string_view currentMapReferenceName);
  void ReportTimeAboveSpeed(float deltaTime, float currentSpeedKmh, std::string_view currentMapReferenceName);

  /// Pays a completed, unclaimed task, raised by the streak bonus.
  bool TryClaimReward(DailyTask& task, int& finalMoneyAdded);
  bool AreAllTasksCompleted() const;
  bool AreAllTasksClaimed() const;
  void GenerateNewDailyTasks();
  void RefreshLocalizedTexts();

  int CurrentStreak() const { return currentStreak_; }
  int LongestStreak() const { return longestStreak_; }
  int MaxStreakBonusDays() const { return maxStreakBonusDays; }
  float StreakMoneyBonusPerDay() const { return streakMoneyBonusPerDay; }

  /// Local date as "yyyyMMdd".
  static std::string Today();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void StartDay();
  void LoadTasks();
  void Report(DailyTaskType type, float amount, std::string_view map, bool announce, float speedKmh = -1);
  void CheckStreak();
  void RequestSave();
  engine::Routine DelayedSave();
  void SaveToDisk();
  std::shared_ptr<const DailyTaskDefinition> FindDefinition(std::string_view id) const;

  int currentStreak_ = 0;
  int longestStreak_ = 0;
  bool isSavePending_ = false;
  bool tasksDirty_ = false;
  bool streakDirty_ = false;
};
