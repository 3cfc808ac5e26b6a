#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::net {

/// One value of a remote call, a raised event or a stream: none, a scalar, a text, a vector, a
/// rotation, bytes or an array. What another peer sent may be of any of these types, so readers
/// check the type of every value they take.
using NetworkValue = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string,
                                  Vector3, Quaternion, std::vector<uint8_t>, std::vector<int32_t>,
                                  std::vector<float>, std::vector<std::string>>;

/// The arguments of a remote call, in order.
using NetworkArgs = std::vector<NetworkValue>;

/// Argument `index` as a T; null when it is missing or of another type.
template <class T>
const T* ArgAs(const NetworkArgs& args, std::size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

/// Argument `index` as an int: an int, or a byte widened; nothing when missing or of another type.
inline const int32_t* ArgAsInt(const NetworkArgs& args, std::size_t index, int32_t& scratch) {
  if (const auto* v = ArgAs<int32_t>(args, index)) return v;
  if (const auto* b = ArgAs<uint8_t>(args, index)) {
    scratch = *b;
    return &scratch;
  }
  return nullptr;
}

}  // namespace engine::net
