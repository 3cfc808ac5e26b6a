#pragma once

#include <string>

/// The kind of progress a daily task counts; stored as its number.
enum class DailyTaskType {
  DriveDistanceOnMap = 0,
  CollectMoney = 1,
  TimeAboveSpeed = 2,
  OvertakeCars = 3,
  DriftDistance = 4,
  SurviveTime = 5,
};

/// The enumeration's name as the analytics events carry it; the number for an unknown value.
std::string DailyTaskTypeName(DailyTaskType type);
