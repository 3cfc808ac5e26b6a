/*
 * Supplies the dates, task definitions and launched manager that the daily task tests share.
 * StandardDefinitions builds its pool through Definition, and LaunchManager hands that pool to a
 * new manager unless a test passes its own.
 */
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/DeviceClock.h"
#include "progression/DailyTaskManager.h"

namespace progressiontest {

// The hour defaults to noon, which keeps a plain date well away from midnight on both sides.
inline std::tm Date(int year, int month, int day, int hour = 12, int minute = 0) {
  return engine::services::DeviceClock::LocalTime(year, month, day, hour, minute);
}

// The object is created mutable and only returned as const, so a test may cast the const away to
// fill in more fields. Equal ends in the value range fix the target.
inline std::shared_ptr<const DailyTaskDefinition> Definition(std::string id, DailyTaskType type, bool hard = false,
                                                            int money = 1000, DailyTaskRange value = {500, 2000}) {
  auto d = std::make_shared<DailyTaskDefinition>();
  d->taskId = std::move(id);
  d->type = type;
  d->isHard = hard;
  d->reward.money = money;
  d->valueRange = value;
  return d;
}

/// Four normal kinds and two hard ones.
inline std::vector<std::shared_ptr<const DailyTaskDefinition>> StandardDefinitions() {
  return {Definition("drive", DailyTaskType::DriveDistanceOnMap), Definition("money", DailyTaskType::CollectMoney),
          Definition("overtake", DailyTaskType::OvertakeCars), Definition("survive", DailyTaskType::SurviveTime),
          Definition("speed", DailyTaskType::TimeAboveSpeed, true, 2500),
          Definition("overtake hard", DailyTaskType::OvertakeCars, true, 3000)};
}

/// A manager created on the given local date, as a launch would.
inline DailyTaskManager* LaunchManager(const std::tm& date,
                                       std::vector<std::shared_ptr<const DailyTaskDefinition>> definitions = StandardDefinitions()) {
  // The clock is set first because the manager compares dates when it starts. It also needs its
  // definitions by then, so they are assigned while the object is inactive.
  engine::services::DeviceClock::Set(date);
  auto* go = engine::GameObject::Create("Daily Tasks");
  go->SetActive(false);
  auto* manager = go->AddComponent<DailyTaskManager>();
  manager->allTaskDefinitions = std::move(definitions);
  go->SetActive(true);
  return manager;
}

}  // namespace progressiontest
