#pragma once

#include <vector>

/// The frame-rate choices built from the display's refresh rates.
class RefreshRates {
 public:
  /// Rates closer than this (Hz) count as the same choice.
  static constexpr float kNear = 3.0f;

  /// 30 and 60 added when no rate lies near them, then sorted ascending; left in the display's
  /// order when nothing was added. An empty list gives 30, 60.
  static std::vector<float> Filled(std::vector<float> rates);
  /// The first index whose rate lies within kNear of `target`; -1 when none does.
  static int IndexNear(const std::vector<float>& rates, float target);
};
