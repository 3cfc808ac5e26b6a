#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::render {

/// The engine's quality levels: an ordered list of named levels and the current one.
enum class ShadowmaskMode { Shadowmask = 0, DistanceShadowmask = 1 };

class QualitySettings {
 public:
  static ShadowmaskMode shadowmaskMode();
  static void SetShadowmaskMode(ShadowmaskMode mode);
  /// The project's level names, index = level. Defaults: Potato, Low, Medium, High, Ultra, Extreme.
  static const std::vector<std::string>& names();
  /// Replaces the level list (project data; tests use names with blanks). The current level is clamped.
  static void SetNames(std::vector<std::string> names);
  static int GetQualityLevel();
  /// Switches level; out-of-range levels are clamped. Raises activeQualityLevelChanged when it changes.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  /// Texture-streaming memory budget, MB.
  static float streamingMipmapsMemoryBudget();
  static void SetStreamingMipmapsMemoryBudget(float mb);
  /// Raised with (previous, current) after the level changed.
  static StaticEvent<int, int> activeQualityLevelChanged;
};

}  // namespace engine::render
