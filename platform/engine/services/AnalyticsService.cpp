/*
 * Records what the game reports in one process-wide state object, which the accessors expose by
 * reference. Activation is stored but not required: events and revenue are recorded without
 * checking it.
 */
#include "engine/services/AnalyticsService.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Reset.h"

namespace engine::services {
namespace {

struct AnalyticsState {
  bool activated = false;
  bool asAppUpdate = false;
  std::string apiKey;
  std::vector<AnalyticsEvent> events;
  std::vector<AdRevenueReport> revenues;
  std::optional<std::string> failure;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// Assigns into the same object, so references handed out earlier stay valid and then show empty
// lists; a simulated failure is cleared as well.
const bool registered = OnReset([] { State() = AnalyticsState(); });

}  // namespace

StaticEvent<const AnalyticsEvent&> AnalyticsService::eventReported;

void AnalyticsService::Activate(std::string apiKey, bool countFirstActivationAsAppUpdate) {
  auto& s = State();
  s.activated = true;
  s.asAppUpdate = countFirstActivationAsAppUpdate;
  s.apiKey = std::move(apiKey);
}

// Not affected by a simulated failure, and raises no event.
void AnalyticsService::ReportAdRevenue(AdRevenueReport report) { State().revenues.push_back(std::move(report)); }

const std::vector<AdRevenueReport>& AnalyticsService::adRevenueReports() { return State().revenues; }

bool AnalyticsService::isActivated() { return State().activated; }
bool AnalyticsService::firstActivationCountedAsAppUpdate() { return State().asAppUpdate; }
const std::string& AnalyticsService::apiKey() { return State().apiKey; }

void AnalyticsService::ReportEvent(std::string name, std::string jsonParameters) {
  auto& s = State();
  // Throws before anything is stored, so a failed report leaves no record and listeners hear
  // nothing.
  if (s.failure) throw std::runtime_error(*s.failure);
  s.events.push_back({std::move(name), std::move(jsonParameters)});
  // Listeners get a copy because a handler that reports another event can make the vector
  // reallocate, which would leave a reference into it dangling.
  AnalyticsEvent copy = s.events.back();
  eventReported.Raise(copy);
}

const std::vector<AnalyticsEvent>& AnalyticsService::events() { return State().events; }

void AnalyticsService::SimulateReportFailure(std::optional<std::string> message) { State().failure = std::move(message); }

}  // namespace engine::services
