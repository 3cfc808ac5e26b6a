/*
 * Completes a display's rate list and searches it by nearness.
 */
#include "settings/RefreshRates.h"

#include <algorithm>
#include <cmath>

std::vector<float> RefreshRates::Filled(std::vector<float> rates) {
  bool added = false;
  // For 59.94 and 120, 30 is added, 60 is skipped as near 59.94, and sorting gives 30, 59.94, 120.
  for (float wanted : {30.0f, 60.0f}) {
    if (IndexNear(rates, wanted) >= 0) continue;
    rates.push_back(wanted);
    added = true;
  }
  if (added) std::sort(rates.begin(), rates.end());
  return rates;
}

int RefreshRates::IndexNear(const std::vector<float>& rates, float target) {
  for (size_t i = 0; i < rates.size(); ++i)
    if (std::fabs(rates[i] - target) < kNear) return static_cast<int>(i);
  return -1;
}
