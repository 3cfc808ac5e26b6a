#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "tuning/CheckResult.h"

/// The checks the car-building tool ran on a car template.
class CarChecker : public engine::MonoBehaviour {
 public:
  std::vector<CheckResult> results;
  /// The template is the networked variant.
  bool isNetplayPrefab = false;
};
