#include "account/Earnings.h"

#include <cmath>
#include <limits>

#include "engine/math/Saturating.h"

std::int32_t Earnings::FromRun(std::int32_t distance, std::int32_t misses, std::int32_t highSpeed, float factor) {
  // Summed wide so three large categories hold at the limit instead of wrapping to a loss.
  std::int32_t sum = engine::SaturateTo<std::int32_t>(std::int64_t{distance} + misses + highSpeed);
  float product = factor * static_cast<float>(sum);
  return ToMoney(product);
}

std::int32_t Earnings::ToMoney(float amount) {
  if (std::isnan(amount) || std::isinf(amount) || amount < 0.0f) return 0;
  // 2^31 is exact in float; below it every float truncates into range.
  if (amount >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(amount);
}
