#pragma once

#include "engine/core/Prefab.h"

/// One traffic car template of a race scene and its weight in the bag.
struct LN_TrafficCarEntry {
  engine::PrefabRef trafficCar;
  int frequence = 1;
};
