#pragma once

#include <concepts>
#include <limits>
#include <utility>

namespace engine {

/// The integer in T's range nearest to the value: held at T's limits instead of wrapping.
template <std::integral T, std::integral Wide>
constexpr T SaturateTo(Wide value) {
  if (std::cmp_greater(value, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (std::cmp_less(value, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

/// a + b, held at T's limits instead of wrapping (which is undefined for signed T).
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Only same-signed operands overflow, towards their sign (for unsigned T, always upwards).
  return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
