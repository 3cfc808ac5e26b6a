#include "account/Earnings.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

std::int32_t Saturate(std::int64_t value) {
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t Earnings::FromRun(std::int32_t distance, std::int32_t misses, std::int32_t highSpeed, float factor) {
  // Summed wide so three large categories hold at the limit instead of wrapping to a loss.
  std::int32_t sum = Saturate(std::int64_t{distance} + misses + highSpeed);
  float product = factor * static_cast<float>(sum);
  return ToMoney(product);
}

std::int32_t Earnings::ToMoney(float amount) {
  if (std::isnan(amount) || std::isinf(amount) || amount < 0.0f) return 0;
  // 2^31 is exact in float; below it every float truncates into range.
  if (amount >= 2147483648.0f) return static_cast<std::int32_t>(kMax);
  return static_cast<std::int32_t>(amount);
}

std::int32_t Earnings::AddSaturated(std::int32_t balance, std::int32_t amount) {
  return Saturate(std::int64_t{balance} + amount);
}
