/*
 * Connects an interstitial ad source on the same object to the game's ad reports. Awake finds or
 * adds the source and subscribes, after which the source's events drive the handlers until
 * OnDestroy unsubscribes.
 */
#include "progression/InterstitialAd.h"

#include "engine/core/GameObject.h"
#include "progression/AdImpressionRevenue.h"
#include "progression/AdIntervalCounter.h"
#include "progression/AdReports.h"

namespace AdWrappers {

void InterstitialAd::Awake() {
  _interstitial = gameObject()->GetComponent<engine::services::InterstitialAdSource>();
  if (!_interstitial) _interstitial = gameObject()->AddComponent<engine::services::InterstitialAdSource>();
  Subscribe(true);
}

void InterstitialAd::OnDestroy() { Subscribe(false); }

void InterstitialAd::Subscribe(bool add) {
  auto* source = _interstitial.get();
  // The source may already be gone when OnDestroy runs; then there is nothing left to detach from.
  if (!source) return;
  FollowAdEvents(this, source, add);
}

void InterstitialAd::OnShown() { AdReports::Shown(placeName); }
void InterstitialAd::OnClosed() { AdReports::Closed(); }

void InterstitialAd::OnImpression(const engine::services::AdImpressionData& data) {
  // Counters restart on the impression, not in OnShown, so an ad that opens without a recorded
  // impression does not restart them from here.
  AdIntervalCounter::NotifyAdShown();
  AdReports::ShownEvent(placeName, TypeName);
  AdImpressionRevenue::Report(&data, engine::services::AdType::Interstitial, placeName);
}

void InterstitialAd::OnFailedToLoad(const std::string& error) { AdReports::Failed(placeName, TypeName, "load", error); }
void InterstitialAd::OnFailedToShow(const std::string& error) { AdReports::Failed(placeName, TypeName, "show", error); }

}  // namespace AdWrappers
