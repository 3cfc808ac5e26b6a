#include "engine/core/Reset.h"

#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

bool OnReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetAll() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  // The generator sits below this point and cannot register with it; it is re-seeded last.
  Random::InitState(Random::kDefaultSeed);
}

}  // namespace engine
