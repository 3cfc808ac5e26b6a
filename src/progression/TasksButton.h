#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

/// The menu button that opens the daily tasks: it shows when a reward waits to be claimed.
class TasksButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> clearText;
  engine::Ref<engine::GameObject> rewardTextButton;

  void RefreshButtonState();
  /// Reports the opening of the panel; scene controls call it.
  void ReportEventTally();

  void Start() override { RefreshButtonState(); }
  void OnEnable() override { RefreshButtonState(); }
};
