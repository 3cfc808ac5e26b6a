#pragma once

#include <cstdint>

/// How a car is driven; picks the Chinese plate type. Stored as a 32-bit value.
enum class Powertrain : std::int32_t {
  Petrol = 0,
  Hybrid = 1,
  Electric = 2,
};
