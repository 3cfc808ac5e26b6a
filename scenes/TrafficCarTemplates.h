#pragma once

#include <memory>

#include "traffic/LN_TrafficCarList.h"

/// The highway's traffic car models: a body box, four wheels, head, brake and signal lights,
/// paint variants and plate mounts. Each model has its own CarIndex.
class TrafficCarTemplates {
 public:
  /// Every model with its weight in the traffic bag; the same list on every call.
  static std::shared_ptr<const LN_TrafficCarList> CarList();
};
