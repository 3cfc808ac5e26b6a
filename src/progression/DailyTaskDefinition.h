#pragma once

#include <string>
#include <vector>

#include "engine/localization/LocalizedPhrase.h"
#include "progression/DailyTaskType.h"

/// A range of whole numbers, both ends included.
struct DailyTaskRange {
  int min = 0;
  int max = 0;

  template <class V>
  void Fields(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct DailyTaskReward {
  int money = 0;

  template <class V>
  void Fields(V& v) {
    v("money", money);
  }
};

/// One kind of task the designers offer (resource "Daily Task Definitions").
struct DailyTaskDefinition {
  std::string taskId;
  DailyTaskType type = DailyTaskType::DriveDistanceOnMap;
  /// Sprite name of the row icon.
  std::string icon;
  std::string phraseTable = "Texts";
  std::string titleKey;
  std::string descriptionKey;
  DailyTaskRange valueRange{500, 2000};
  DailyTaskRange speedThresholdRange{160, 200};
  bool useRandomMap = false;
  bool isHard = false;
  DailyTaskReward reward;
  /// 1 to 10; a larger weight comes earlier in the draw more often.
  int weight = 1;

  engine::LocalizedPhrase title() const { return {phraseTable, titleKey}; }
  engine::LocalizedPhrase description() const { return {phraseTable, descriptionKey}; }

  template <class V>
  void Fields(V& v) {
    v("taskId", taskId);
    v("type", type);
    v("icon", icon);
    v("phraseTable", phraseTable);
    v("titleKey", titleKey);
    v("descriptionKey", descriptionKey);
    v("valueRange", valueRange);
    v("speedThresholdRange", speedThresholdRange);
    v("useRandomMap", useRandomMap);
    v("isHard", isHard);
    v("reward", reward);
    v("weight", weight);
  }
};

/// The configured list, in its fixed order.
struct DailyTaskDefinitionList {
  std::vector<DailyTaskDefinition> definitions;

  template <class V>
  void Fields(V& v) {
    v("definitions", definitions);
  }
};
