#pragma once

#include <string>

#include "engine/services/AdImpressionData.h"
#include "engine/services/AnalyticsService.h"

namespace AdWrappers {

/// Turns an ad impression's revenue data into one ad-revenue report.
class AdImpressionRevenue {
 public:
  /// Reports the impression once; undisclosed prices are not reported.
  static void Report(const engine::services::AdImpressionData* impression, engine::services::AdType adType,
                     const std::string& fallbackPlacement);
  static void NotePresenter(const std::string& placement);
  static const std::string& presenterPlacement();
};

}  // namespace AdWrappers
