#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class TaskUIItem;

/// The menu's daily tasks panel: one row per task of the day and the streak with its bonus.
class DailyTasksUIManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> taskListParent;
  engine::PrefabRef taskItemPrefab;
  engine::Ref<engine::Text> streakTitleText, streakDescriptionText;
  engine::Ref<engine::Slider> streakSlider;
  engine::Ref<engine::Text> streakProgressText, streakBonusText;
  engine::LocalizedPhrase bonusText;
  std::vector<engine::Ref<TaskUIItem>> taskItems;

  void RefreshAllTasks();
  void RefreshProgressOnly();
  void ForceNewDailyTasks();

  void OnEnable() override;

 private:
  void UpdateStreak();
};
