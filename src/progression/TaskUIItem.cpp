/*
 * Fills one task row and keeps it in step with the manager's list. Setup stores the task's index
 * and writes the fixed texts, UpdateProgressUI redraws what changes, and a click on the button
 * runs Claim. The task is looked up anew through currentTask each time, so the row holds no
 * pointer into the list.
 */
#include "progression/TaskUIItem.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "progression/DailyTaskManager.h"
#include "race/MapList.h"

DailyTask* TaskUIItem::currentTask() const {
  DailyTaskManager* manager = taskManager_.get();
  // Covers a missing manager, a row not set up yet (-1) and a list that has become shorter than
  // the index.
  if (!manager || taskIndex_ < 0 || taskIndex_ >= static_cast<int>(manager->activeTasks.size())) return nullptr;
  return &manager->activeTasks[taskIndex_];
}

void TaskUIItem::Setup(DailyTask& task, DailyTaskManager* manager) {
  taskManager_ = manager;
  // The index comes from pointer subtraction, so task must be an element of this manager's
  // activeTasks, not a copy; the third element gives 2.
  taskIndex_ = manager ? static_cast<int>(&task - manager->activeTasks.data()) : -1;
  if (titleText && task.definition) titleText->SetText(task.definition->title().GetLocalizedString());
  if (descriptionText) descriptionText->SetText(GetLocalizedDescription(task));
  // The saved figure, though the claim pays the definition's current money.
  const std::string reward = engine::Format("+$ {0}", task.rewardMoney);
  if (rewardText) rewardText->SetText(reward);
  if (rewardTextButton) rewardTextButton->SetText(reward);
  if (progressSlider) {
    progressSlider->SetMinValue(0);
    // The slider shows a normalized share, so its range is 0 to 1 and whole-number steps must be
    // off, or it could only show empty or full.
    progressSlider->SetMaxValue(1);
    progressSlider->SetWholeNumbers(false);
  }
  SetSlider(task);
  if (icon && task.definition) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = task.definition->icon;
    icon->SetSprite(std::move(sprite));
  }
  UpdateProgressUI();
  if (claimButton) {
    // Clearing first keeps a repeated Setup from leaving two Claim handlers on one button.
    claimButton->onClick.Clear();
    claimButton->onClick.Add(this, &TaskUIItem::Claim);
    claimButton->gameObject()->SetActive(task.isCompleted && !task.isClaimed);
  }
}

std::string TaskUIItem::GetLocalizedDescription(const DailyTask& task) {
  if (!task.definition) return "";
  // Stays empty when the task names no map or the name is not found; the phrase then gets no map
  // argument.
  std::optional<MapList::Map> map;
  if (!task.mapReferenceName.empty())
    if (auto maps = MapList::Instance()) map = maps->GetByName(task.mapReferenceName);
  const engine::LocalizedPhrase phrase = task.definition->description();
  if (!map) {
    if (task.type == DailyTaskType::TimeAboveSpeed)
      return phrase.GetLocalizedString(static_cast<float>(task.speedThreshold), task.targetValue);
    return phrase.GetLocalizedString(task.targetValue);
  }
  const std::string mapPart = " <u><size=115%><b>" + map->visualName().GetLocalizedString() + "</b></size></u> ";
  if (task.type == DailyTaskType::TimeAboveSpeed)
    return phrase.GetLocalizedString(static_cast<float>(task.speedThreshold), task.targetValue, mapPart);
  return phrase.GetLocalizedString(task.targetValue, mapPart);
}

void TaskUIItem::SetSlider(const DailyTask& task) {
  if (progressSlider) progressSlider->SetValue(task.ProgressNormalized());
}

void TaskUIItem::UpdateProgressUI() {
  const DailyTask* task = currentTask();
  if (!task) return;
  // At most two decimals are shown and trailing zeros are dropped, so 2.5 of 10 reads "2.5 / 10".
  if (progressText)
    progressText->SetText(engine::Format("{0:0.##} / {1:0.##}", task->currentProgress, task->targetValue));
  SetSlider(*task);
  if (claimButton) claimButton->gameObject()->SetActive(task->isCompleted && !task->isClaimed);
  // The plain reward text shows only while the task is unfinished; on completion the claim button
  // takes its place.
  if (rewardText) rewardText->gameObject()->SetActive(!task->isCompleted && !task->isClaimed);
  if (group) {
    group->SetAlpha(task->isClaimed ? 0.4f : 1.0f);
    group->SetInteractable(!task->isClaimed);
  }
}

void TaskUIItem::Claim() {
  DailyTask* task = currentTask();
  if (!task) return;
  int paid = 0;
  // The manager decides whether the claim succeeds and reports the amount through paid; on refusal
  // the row stays as it was. The reference is valid here because currentTask found a task through
  // it.
  if (!taskManager_->TryClaimReward(*task, paid)) return;
  if (claimButton) claimButton->gameObject()->SetActive(false);
  UpdateProgressUI();
  engine::Debug::Log(engine::Format("Claimed {0}$ from daily task!", paid));
}
