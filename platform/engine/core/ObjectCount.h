#pragma once

#include <cstdint>

namespace engine {

/// Objects (game objects and components) made since the process started: a frame that makes
/// none reuses what it has.
std::uint64_t ObjectsMadeCount();

}  // namespace engine
