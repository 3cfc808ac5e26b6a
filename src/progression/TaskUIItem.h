#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class DailyTaskManager;
struct DailyTask;

/// One row of the daily tasks panel: texts, progress and the claim button of one task.
class TaskUIItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Text> titleText, descriptionText, progressText;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> rewardText, rewardTextButton;

  void Setup(DailyTask& task, DailyTaskManager* manager);
  void UpdateProgressUI();
  static std::string GetLocalizedDescription(const DailyTask& task);
  /// The task shown, or null once its manager or its place in the list is gone.
  DailyTask* currentTask() const;

 private:
  void Claim();
  void SetSlider(const DailyTask& task);

  engine::Ref<DailyTaskManager> taskManager_;
  // Rows are rebuilt whenever the list is redrawn, so the place in the list stays valid.
  int taskIndex_ = -1;
};
