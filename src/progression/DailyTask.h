#pragma once

#include <memory>
#include <string>

#include "progression/DailyTaskDefinition.h"

/// One task of the current day: the saved record.
struct DailyTask {
  std::string definitionId;
  DailyTaskType type = DailyTaskType::DriveDistanceOnMap;
  bool isHard = false;
  int targetValue = 0;
  /// km/h; only for TimeAboveSpeed.
  int speedThreshold = 0;
  /// Scene name of the bound map; empty for any map.
  std::string mapReferenceName;
  float currentProgress = 0;
  bool isCompleted = false;
  bool isClaimed = false;
  /// The definition's reward money when the task was made.
  int rewardMoney = 0;
  /// Not saved; linked again after loading.
  std::shared_ptr<const DailyTaskDefinition> definition;

  /// Progress over target in 0..1; 0 for a target of 0 or less.
  float ProgressNormalized() const;
  /// Adds up to the target and completes the task there; nothing once completed. True when
  /// this call completed it.
  bool AddProgress(float amount);

  template <class V>
  void Fields(V& v) {
    v("definitionId", definitionId);
    v("type", type);
    v("isHard", isHard);
    v("targetValue", targetValue);
    v("speedThreshold", speedThreshold);
    v("mapReferenceName", mapReferenceName);
    v("currentProgress", currentProgress);
    v("isCompleted", isCompleted);
    v("isClaimed", isClaimed);
    v("rewardMoney", rewardMoney);
  }
};
