/*
 * Caps progress at the target and reports completion once: at 480 of 500, adding 50 stores 500 and
 * returns true; later calls return false.
 */
#include "progression/DailyTask.h"

#include <algorithm>

float DailyTask::ProgressNormalized() const {
  if (targetValue <= 0) return 0;
  return std::clamp(currentProgress / static_cast<float>(targetValue), 0.0f, 1.0f);
}

bool DailyTask::AddProgress(float amount) {
  if (isCompleted) return false;
  const float target = static_cast<float>(targetValue);
  currentProgress = std::min(currentProgress + amount, target);
  if (currentProgress < target) return false;
  isCompleted = true;
  return true;
}
