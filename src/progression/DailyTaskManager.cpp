/*
 * Runs the daily tasks: it loads or draws them, advances them from reports, pays their rewards and
 * keeps the streak of completed days. Awake restores the streak and calls StartDay, which judges
 * the previous day before it replaces its tasks. Each Report method goes through Report, which
 * updates the matching tasks and then lets CheckStreak see whether the day is complete. Changes
 * only set dirty flags; RequestSave gathers them into one delayed write, while pausing or quitting
 * writes at once.
 */
#include "progression/DailyTaskManager.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "account/PlayerManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/KeptSlot.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Resources.h"
#include "engine/services/DeviceClock.h"
#include "engine/text/Utf16.h"
#include "progression/DailyTaskDraw.h"
#include "progression/DailyTaskRecords.h"
#include "progression/Tally.h"

using engine::EncryptedPrefs;

namespace {

// Ignores case by comparing uppercase forms unit by unit, so "Desert" equals "DESERT". Names of
// different length never match, as no letter is expanded into several.
bool SameMapName(std::string_view a, std::string_view b) {
  const std::u16string x = engine::text::ToUtf16(a), y = engine::text::ToUtf16(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (u_toupper(x[i]) != u_toupper(y[i])) return false;
  return true;
}

/// "yyyyMMdd" as a date; none for anything else.
std::optional<std::tm> ParseDate(std::string_view text) {
  // Checking for exactly eight digits first means std::stoi below cannot throw.
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int year = std::stoi(std::string(text.substr(0, 4)));
  const int month = std::stoi(std::string(text.substr(4, 2)));
  const int day = std::stoi(std::string(text.substr(6, 2)));
  // Eight digits can still name no real day, such as the 31st of February.
  if (!engine::services::DeviceClock::IsValidDate(year, month, day)) return std::nullopt;
  return engine::services::DeviceClock::LocalTime(year, month, day);
}

}  // namespace

DailyTaskManager* DailyTaskManager::Instance() { return engine::KeptSlot<DailyTaskManager>::Current(); }

std::vector<std::shared_ptr<const DailyTaskDefinition>> DailyTaskManager::LoadDefinitions() {
  std::vector<std::shared_ptr<const DailyTaskDefinition>> out;
  if (auto list = engine::Resources::Load<DailyTaskDefinitionList>(DefinitionsResource))
    for (const auto& definition : list->definitions) out.push_back(std::make_shared<const DailyTaskDefinition>(definition));
  return out;
}

std::string DailyTaskManager::Today() { return engine::FormatDateTime(engine::services::DeviceClock::Now(), "yyyyMMdd"); }

void DailyTaskManager::Awake() {
  // A later copy stops here, before it reads or changes any saved state.
  if (!engine::KeptSlot<DailyTaskManager>::Claim(this)) return;
  // The streak must be loaded before StartDay, which may reset it and sends it with its events.
  currentStreak_ = EncryptedPrefs::GetInt(StreakKey, 0);
  longestStreak_ = EncryptedPrefs::GetInt(LongestStreakKey, 0);
  StartDay();
}

void DailyTaskManager::OnDestroy() { engine::KeptSlot<DailyTaskManager>::Release(this); }

void DailyTaskManager::StartDay() {
  const std::string today = Today();
  const std::string last = EncryptedPrefs::GetString(LastDateKey, "");
  // Loads the tasks even when the day has not changed; on a new day they are still the previous
  // day's tasks, which the streak check below needs.
  LoadTasks();
  if (last == today) return;

  // An empty list is not a completed day: a damaged save must not raise the streak.
  const bool allDone = AreAllTasksCompleted();
  bool missed = false;
  // One day apart means yesterday and is fine; last played on Monday and opened on Wednesday gives
  // 2, a missed day. A stored date that does not parse, or one in the future, does not count as
  // missed.
  if (auto lastDate = ParseDate(last))
    missed = engine::services::DeviceClock::DaysBetween(*lastDate, engine::services::DeviceClock::Now()) > 1;
  const bool survives = !missed && allDone;
  // Without a stored date this is the first start, so there is no streak to lose and no reset to
  // report.
  if (!survives && !last.empty()) {
    // Sent before the reset so that the event carries the streak that was lost.
    Tally::Send("Streak Reset", engine::JsonUtility::ToJson(StreakResetInfo{currentStreak_, missed, allDone}));
    currentStreak_ = 0;
    engine::Debug::Log("[Streak] Reset to 0 (missed day or previous day incomplete)");
  }
  streakDirty_ = true;
  RequestSave();
  // Must follow the checks above, because it overwrites the previous day's tasks, and the reset,
  // because its event carries the current streak.
  GenerateNewDailyTasks();
  EncryptedPrefs::SetString(LastDateKey, today);
  tasksDirty_ = true;
  RequestSave();
}

void DailyTaskManager::LoadTasks() {
  activeTasks.clear();
  // Without a save the list stays empty, which AreAllTasksCompleted treats as not completed.
  if (!EncryptedPrefs::HasKey(SaveKey)) return;
  try {
    if (auto saved = engine::JsonUtility::FromJson<DailyTaskSaveData>(EncryptedPrefs::GetString(SaveKey)))
      activeTasks = std::move(saved->tasks);
  } catch (const engine::JsonError& error) {
    engine::Debug::LogWarning(std::string("[DailyTasks] The saved tasks do not read and are dropped: ") + error.what());
    activeTasks.clear();
  }
  // Saved tasks hold only the definition's id, so the pointers have to be linked again.
  RefreshLocalizedTexts();
}

void DailyTaskManager::GenerateNewDailyTasks() {
  activeTasks = DailyTaskDraw::Draw(allTaskDefinitions, normalTasksPerDay, hardTasksPerDay);
  TaskDayInfo info{static_cast<int>(activeTasks.size()), "", currentStreak_};
  for (size_t i = 0; i < activeTasks.size(); ++i)
    info.types += (i ? "," : "") + DailyTaskTypeName(activeTasks[i].type);
  Tally::Send("Task Day Started", engine::JsonUtility::ToJson(info));
}

void DailyTaskManager::RefreshLocalizedTexts() {
  // A task whose id is no longer configured gets a null definition; it can still progress, but
  // TryClaimReward will not pay it.
  for (DailyTask& task : activeTasks) task.definition = FindDefinition(task.definitionId);
}

std::shared_ptr<const DailyTaskDefinition> DailyTaskManager::FindDefinition(std::string_view id) const {
  for (const auto& definition : allTaskDefinitions)
    if (definition && definition->taskId == id) return definition;
  return nullptr;
}

// Adds the amount to every open task of this type that fits the map and speed, so one report can
// advance several tasks. The default speed of -1 is never compared, since only TimeAboveSpeed
// tasks look at it.
void DailyTaskManager::Report(DailyTaskType type, float amount, std::string_view map, bool announce, float speedKmh) {
  for (DailyTask& task : activeTasks) {
    if (task.isCompleted || task.type != type) continue;
    if (!task.mapReferenceName.empty() && !SameMapName(task.mapReferenceName, map)) continue;
    // Reaching the threshold is enough: for 180 km/h, 180 counts and 179 does not.
    if (type == DailyTaskType::TimeAboveSpeed && speedKmh < static_cast<float>(task.speedThreshold)) continue;
    // AddProgress has to stay on the left of the &&; otherwise unannounced reports would add no
    // progress.
    if (task.AddProgress(amount) && announce)
      Tally::Send("Task Completed", engine::JsonUtility::ToJson(TaskInfo{task.definitionId, DailyTaskTypeName(task.type),
                                                                         task.isHard, currentStreak_}));
  }
  // Set even when no task matched. Reports may arrive often, and RequestSave keeps them from each
  // causing a write.
  tasksDirty_ = true;
  RequestSave();
  // Runs after the loop, so a report that finishes the last open task raises the streak at once.
  CheckStreak();
}

// Distance completions stay unannounced, as the other reports' events were added later.
void DailyTaskManager::ReportDistanceDriven(float km, std::string_view map) {
  Report(DailyTaskType::DriveDistanceOnMap, km, map, false);
}
void DailyTaskManager::ReportMoneyCollected(float amount, std::string_view map) {
  Report(DailyTaskType::CollectMoney, amount, map, true);
}
void DailyTaskManager::ReportOvertake(std::string_view map) { Report(DailyTaskType::OvertakeCars, 1, map, true); }
void DailyTaskManager::ReportOvertakes(int amount, std::string_view map) {
  Report(DailyTaskType::OvertakeCars, static_cast<float>(amount), map, true);
}
void DailyTaskManager::ReportDriftMeters(float meters, std::string_view map) {
  Report(DailyTaskType::DriftDistance, meters, map, true);
}
void DailyTaskManager::ReportSurviveSeconds(float seconds, std::string_view map) {
  Report(DailyTaskType::SurviveTime, seconds, map, true);
}
void DailyTaskManager::ReportTimeAboveSpeed(float deltaTime, float currentSpeedKmh, std::string_view map) {
  Report(DailyTaskType::TimeAboveSpeed, deltaTime, map, true, currentSpeedKmh);
}

void DailyTaskManager::CheckStreak() {
  if (!AreAllTasksCompleted()) return;
  const std::string today = Today();
  // The stored date lets further reports on the same day pass without raising the streak again.
  if (EncryptedPrefs::GetString(LastStreakDateKey, "") == today) return;
  // At INT_MAX the streak stays where it is instead of overflowing.
  if (currentStreak_ < INT_MAX) ++currentStreak_;
  longestStreak_ = std::max(longestStreak_, currentStreak_);
  EncryptedPrefs::SetString(LastStreakDateKey, today);
  streakDirty_ = true;
  RequestSave();
  Tally::Send("Streak Increased", engine::JsonUtility::ToJson(StreakInfo{currentStreak_, longestStreak_}));
  engine::Debug::Log(engine::Format("[Streak] Increased to {0} days!", currentStreak_));
}

bool DailyTaskManager::AreAllTasksCompleted() const {
  return !activeTasks.empty() && std::all_of(activeTasks.begin(), activeTasks.end(), [](const DailyTask& t) { return t.isCompleted; });
}

bool DailyTaskManager::AreAllTasksClaimed() const {
  return !activeTasks.empty() && std::all_of(activeTasks.begin(), activeTasks.end(), [](const DailyTask& t) { return t.isClaimed; });
}

// Returns false with 0 money for an unfinished, already claimed or unknown task. The amount comes
// from the definition as configured now, not from the task's saved rewardMoney.
bool DailyTaskManager::TryClaimReward(DailyTask& task, int& finalMoneyAdded) {
  finalMoneyAdded = 0;
  if (!task.isCompleted || task.isClaimed) return false;
  const auto definition = FindDefinition(task.definitionId);
  if (!definition) return false;
  // Marked before the payment, so a repeated call for the same task ends at the check above.
  task.isClaimed = true;
  // The bonus grows by the day up to maxStreakBonusDays. With the defaults a streak of 3 gives 1 +
  // 0.05 * 3 = 1.15, turning 1000 into 1150; from 14 days on it stays at 1.7.
  const float multiplier =
      streakMoneyBonusPerDay * static_cast<float>(std::min(currentStreak_, maxStreakBonusDays)) + 1.0f;
  const float product = multiplier * static_cast<float>(definition->reward.money);
  const float rounded = std::nearbyint(product);
  // A configured reward beyond int range pays the most an int holds.
  finalMoneyAdded = rounded >= 2147483648.0f ? INT_MAX : rounded <= -2147483648.0f ? INT_MIN : static_cast<int>(rounded);
  // PlayerManager must be alive when a reward is claimed.
  PlayerManager::Instance()->AddMoney(finalMoneyAdded);
  Tally::Send("Task Claimed",
              engine::JsonUtility::ToJson(TaskClaimInfo{task.definitionId, DailyTaskTypeName(task.type), task.isHard,
                                                        definition->reward.money, finalMoneyAdded, multiplier,
                                                        currentStreak_}));
  tasksDirty_ = true;
  RequestSave();
  return true;
}

// The first request starts the wait and later ones join it without extending it: requests after 0,
// 3 and 9 seconds lead to one write at 10 seconds with the default interval.
void DailyTaskManager::RequestSave() {
  if (isSavePending_) return;
  StartCoroutine(DelayedSave());
}

engine::Routine DailyTaskManager::DelayedSave() {
  isSavePending_ = true;
  // A negative interval counts as no wait.
  co_yield engine::WaitForSeconds(std::max(0.0f, saveIntervalSeconds));
  SaveToDisk();
}

// Writes only the parts whose flag is set and returns early when nothing is dirty or pending. A
// delayed save that wakes after a pause has already written everything therefore does nothing.
void DailyTaskManager::SaveToDisk() {
  if (isSavePending_ || tasksDirty_) {
    if (tasksDirty_) {
      EncryptedPrefs::SetString(SaveKey, engine::JsonUtility::ToJson(DailyTaskSaveData{activeTasks}));
      tasksDirty_ = false;
    }
  } else if (!streakDirty_) {
    return;
  }
  if (streakDirty_) {
    EncryptedPrefs::SetInt(StreakKey, currentStreak_);
    EncryptedPrefs::SetInt(LongestStreakKey, longestStreak_);
    streakDirty_ = false;
  }
  // Also flushes the dates that StartDay and CheckStreak set directly, outside the dirty flags.
  EncryptedPrefs::Save();
  // Opens the way for the next RequestSave; while the flag is set, requests start no new wait.
  isSavePending_ = false;
}

void DailyTaskManager::OnApplicationPause(bool paused) {
  // A paused mobile app can be ended without a quit event, so waiting for the delayed save could
  // lose progress.
  if (paused) SaveToDisk();
}

void DailyTaskManager::OnApplicationQuit() { SaveToDisk(); }
