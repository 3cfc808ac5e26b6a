#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <utility>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

// The project starts at "High", the tier the game picks for a device it does not know.
constexpr int kStartLevel = 3;

struct QualityState {
  std::vector<std::string> names{"Potato", "Low", "Medium", "High", "Ultra", "Extreme"};
  int level = kStartLevel;
  ShadowmaskMode shadowmask = ShadowmaskMode::DistanceShadowmask;
  float streamingBudgetMb = 512;
};

QualityState& State() {
  static QualityState state;
  return state;
}

const bool registered = OnReset([] { State() = QualityState(); });

int Clamp(int level) {
  int last = static_cast<int>(State().names.size()) - 1;
  return std::clamp(level, 0, std::max(last, 0));
}

}  // namespace

StaticEvent<int, int> QualitySettings::activeQualityLevelChanged;

const std::vector<std::string>& QualitySettings::names() { return State().names; }

float QualitySettings::streamingMipmapsMemoryBudget() { return State().streamingBudgetMb; }

void QualitySettings::SetStreamingMipmapsMemoryBudget(float mb) { State().streamingBudgetMb = mb; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  State().names = std::move(names);
  State().level = Clamp(State().level);
}

ShadowmaskMode QualitySettings::shadowmaskMode() { return State().shadowmask; }
void QualitySettings::SetShadowmaskMode(ShadowmaskMode mode) { State().shadowmask = mode; }

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  int previous = State().level;
  int current = Clamp(level);
  if (current == previous) return;
  State().level = current;
  activeQualityLevelChanged.Raise(previous, current);
}

}  // namespace engine::render
