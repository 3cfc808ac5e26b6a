#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::services {

/// One event as the game reported it.
struct AnalyticsEvent {
  std::string name;
  /// The parameters as JSON text ("" when the event has none).
  std::string parameters;
};

enum class AdType { Interstitial, Rewarded };

/// One ad-revenue report as the game sent it.
struct AdRevenueReport {
  double amount = 0;
  std::string currency;
  std::string network;
  std::string placementName;
  AdType adType = AdType::Interstitial;
  std::string adUnitId;
  /// "exact" or "estimated".
  std::string precision;
};

/// The analytics SDK stand-in: activation with an API key and named events with JSON
/// parameters. Nothing leaves the process; events are recorded for tests and the program.
class AnalyticsService {
 public:
  /// Activates the SDK. `countFirstActivationAsAppUpdate` is true when this is not the app's first launch.
  static void Activate(std::string apiKey, bool countFirstActivationAsAppUpdate);
  static bool isActivated();
  static bool firstActivationCountedAsAppUpdate();
  /// The key given at activation (never logged).
  static const std::string& apiKey();

  /// Reports a named event. Throws std::runtime_error while a failure is simulated.
  static void ReportEvent(std::string name, std::string jsonParameters = "");
  /// Every event reported since the last reset, in order.
  static const std::vector<AnalyticsEvent>& events();
  /// Makes ReportEvent throw with the message (nothing: report normally).
  static void SimulateReportFailure(std::optional<std::string> message);

  /// Reports an ad's revenue; recorded like the events.
  static void ReportAdRevenue(AdRevenueReport report);
  static const std::vector<AdRevenueReport>& adRevenueReports();

  /// Raised after an event was recorded. The event is transient; copy what you keep.
  static StaticEvent<const AnalyticsEvent&> eventReported;
};

}  // namespace engine::services
