#include "filters/ClarityFilter.h"

#include <algorithm>
#include <cmath>

bool ClarityFilter::IsActive() const {
  if (!DroneFilterComponent::IsActive()) return false;
  // The engine's approximate test against 0: only exact zero and the smallest denormals pass it.
  const float a = std::fabs(amount.Value());
  const bool approximatelyZero = a < std::max(0.000001f * a, 8 * 1.401298e-45f);
  return !approximatelyZero;
}
