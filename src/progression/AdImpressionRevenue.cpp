/*
 * Turns an impression into an analytics report, passing over a repeat of the last record and
 * undisclosed prices. The placement set through NotePresenter takes precedence over the caller's
 * fallback, so it has to be noted before Report runs. Both the last record and that placement live
 * in one shared state, cleared on engine reset.
 */
#include "progression/AdImpressionRevenue.h"

#include "engine/core/Reset.h"

namespace AdWrappers {
namespace {

struct RevenueState {
  // Compared by address only: the SDK hands the same record to every listener of one impression.
  const engine::services::AdImpressionData* lastReported = nullptr;
  std::string presenterPlacement;
};

RevenueState& State() {
  static RevenueState state;
  static const bool registered = engine::OnReset([] { state = {}; });
  (void)registered;
  return state;
}

}  // namespace

void AdImpressionRevenue::Report(const engine::services::AdImpressionData* impression, engine::services::AdType adType,
                                 const std::string& fallbackPlacement) {
  using namespace engine::services;
  RevenueState& state = State();
  if (!impression || impression == state.lastReported) return;
  // Set before the price check, so an undisclosed impression also counts as handled. Only the
  // latest record is remembered.
  state.lastReported = impression;
  if (impression->priceAccuracy == AdPriceAccuracy::Undisclosed) return;
  AdRevenueReport report;
  report.amount = impression->revenue;
  report.currency = "USD";
  report.network = AdNetworkName(impression->network);
  // A noted placement stays in force for later impressions until it is replaced or the state is
  // reset.
  report.placementName = state.presenterPlacement.empty() ? fallbackPlacement : state.presenterPlacement;
  report.adType = adType;
  report.adUnitId = impression->sourceUnitId;
  report.precision = impression->priceAccuracy == AdPriceAccuracy::Bid ? "exact" : "estimated";
  AnalyticsService::ReportAdRevenue(std::move(report));
}

void AdImpressionRevenue::NotePresenter(const std::string& placement) { State().presenterPlacement = placement; }

const std::string& AdImpressionRevenue::presenterPlacement() { return State().presenterPlacement; }

}  // namespace AdWrappers
