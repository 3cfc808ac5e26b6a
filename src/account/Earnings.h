#pragma once

#include <cstdint>

/// Turns a run's figures into money, and adds money to a balance, without ever overflowing.
/// Both the account and the backend pay runs through this one rule so they always agree.
class Earnings {
 public:
  /// The money of a run: the three category sums added as 32-bit integers (saturating), times
  /// `factor` in single precision, truncated toward zero. 0 when the product is negative, not a
  /// number or infinite; 2147483647 when it is finite and at least 2^31.
  static std::int32_t FromRun(std::int32_t distance, std::int32_t misses, std::int32_t highSpeed, float factor);

 private:
  static std::int32_t ToMoney(float amount);
};
