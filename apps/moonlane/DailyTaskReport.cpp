/*
 * Builds the whole report as one string, a heading line and then one indented line for each active
 * task, and leaves the printing to the caller.
 */
#include "DailyTaskReport.h"

#include "engine/core/Format.h"
#include "engine/text/LogText.h"
#include "progression/DailyTaskManager.h"

std::string DailyTaskReport(const std::string& heading) {
  const DailyTaskManager* manager = DailyTaskManager::Instance();
  // A manager with no active tasks still yields the heading line, so an empty result means there
  // is no manager.
  if (!manager) return "";
  std::string text = engine::Format("{0} ({1}, streak {2}):\n", heading, DailyTaskManager::Today(), manager->CurrentStreak());
  // The tasks are read back from the stored preferences, so their texts are printed escaped.
  for (const DailyTask& task : manager->activeTasks) {
    std::string line = engine::Format("  {0} {1}{2}: {3:0.##} / {4}", engine::text::EscapeForLog(task.definitionId),
                                      DailyTaskTypeName(task.type),
                                      task.isHard ? " (hard)" : "", task.currentProgress, task.targetValue);
    if (task.type == DailyTaskType::TimeAboveSpeed) line += engine::Format(" at {0} km/h", task.speedThreshold);
    if (!task.mapReferenceName.empty()) line += " on " + engine::text::EscapeForLog(task.mapReferenceName);
    line += engine::Format(", +$ {0}", task.rewardMoney);
    // Claimed is tested first, so a task that is both completed and claimed reads only as claimed.
    if (task.isClaimed)
      line += ", claimed";
    else if (task.isCompleted)
      line += ", completed";
    text += line + "\n";
  }
  return text;
}
