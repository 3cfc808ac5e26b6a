#pragma once

#include <memory>
#include <vector>

#include "progression/DailyTask.h"

/// Draws a day's tasks from the definitions with the engine's random source.
class DailyTaskDraw {
 public:
  using Definitions = std::vector<std::shared_ptr<const DailyTaskDefinition>>;

  /// `hard` picks from the hard pool (drawn first), `normal` from the others; the normal tasks
  /// come first. A short draw is filled from the unchosen definitions in draw-key order.
  static std::vector<DailyTask> Draw(const Definitions& all, int normal, int hard);
  static DailyTask MakeTask(const std::shared_ptr<const DailyTaskDefinition>& definition);
};
