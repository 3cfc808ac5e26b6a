#pragma once

#include <vector>

#include "traffic/LN_TrafficCarEntry.h"

/// The traffic car templates of a race scene with their relative frequencies.
struct LN_TrafficCarList {
  std::vector<LN_TrafficCarEntry> trafficCars;
};
