/*
 * Rebuilds the rows of the daily tasks panel from the manager's active tasks and shows the streak
 * beside them. A full refresh replaces the rows, while a progress refresh only updates those
 * already there. All task data stays with the manager; this class owns just the row objects it
 * created.
 */
#include "progression/DailyTasksUIManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "progression/DailyTaskManager.h"
#include "progression/TaskUIItem.h"

void DailyTasksUIManager::OnEnable() {
  if (DailyTaskManager::Instance()) RefreshAllTasks();
}

void DailyTasksUIManager::RefreshAllTasks() {
  // Old rows go before the manager is looked up, so without a manager the panel ends up empty
  // instead of showing stale tasks.
  for (auto& item : taskItems)
    if (item) engine::Object::Destroy(item->gameObject());
  taskItems.clear();
  DailyTaskManager* manager = DailyTaskManager::Instance();
  if (!manager) return;
  for (DailyTask& task : manager->activeTasks) {
    if (!taskItemPrefab) break;
    engine::GameObject* row = engine::Instantiate(*taskItemPrefab, taskListParent.get());
    auto* item = row ? row->GetComponent<TaskUIItem>() : nullptr;
    if (!item) continue;
    item->Setup(task, manager);
    taskItems.emplace_back(item);
  }
  UpdateStreak();
}

void DailyTasksUIManager::RefreshProgressOnly() {
  for (auto& item : taskItems)
    if (item) item->UpdateProgressUI();
}

void DailyTasksUIManager::ForceNewDailyTasks() {
  DailyTaskManager* manager = DailyTaskManager::Instance();
  if (!manager) return;
  // New tasks must exist before the redraw, because rows find their task by its place in the list.
  manager->GenerateNewDailyTasks();
  RefreshAllTasks();
}

void DailyTasksUIManager::UpdateStreak() {
  const DailyTaskManager* manager = DailyTaskManager::Instance();
  if (!manager) return;
  const int streak = manager->CurrentStreak();
  const int maxDays = manager->MaxStreakBonusDays();
  // Only days up to the maximum earn a bonus. With streak 9, a maximum of 7 and 0.05 per day,
  // counted is 7: the slider is full, the texts read "9 / 7" and "+35%".
  const int counted = std::max(0, std::min(streak, maxDays));
  if (streakSlider) {
    streakSlider->SetMinValue(0);
    streakSlider->SetMaxValue(static_cast<float>(maxDays));
    streakSlider->SetValue(static_cast<float>(counted));
  }
  if (streakProgressText) streakProgressText->SetText(engine::Format("{0} / {1}", streak, maxDays));
  if (streakBonusText)
    streakBonusText->SetText(engine::Format("+{0:F0}%\n{1}", manager->StreakMoneyBonusPerDay() * static_cast<float>(counted) * 100.0f,
                                            bonusText.GetLocalizedString()));
}
