/*
 * Turns a task type into the text used in events, falling back to the decimal number for values
 * outside the enumeration, so 9 gives "9".
 */
#include "progression/DailyTaskType.h"

std::string DailyTaskTypeName(DailyTaskType type) {
  // Without a default case, compilers can warn when a new enumerator lacks a name here.
  switch (type) {
    case DailyTaskType::DriveDistanceOnMap: return "DriveDistanceOnMap";
    case DailyTaskType::CollectMoney: return "CollectMoney";
    case DailyTaskType::TimeAboveSpeed: return "TimeAboveSpeed";
    case DailyTaskType::OvertakeCars: return "OvertakeCars";
    case DailyTaskType::DriftDistance: return "DriftDistance";
    case DailyTaskType::SurviveTime: return "SurviveTime";
  }
  // A saved number from a newer build still prints.
  return std::to_string(static_cast<int>(type));
}
