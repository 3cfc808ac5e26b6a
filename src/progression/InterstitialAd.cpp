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
  if (!source) return;
  if (add) {
    source->shown.Add(this, &InterstitialAd::OnShown);
    source->closed.Add(this, &InterstitialAd::OnClosed);
    source->clicked.Add(this, &InterstitialAd::OnClicked);
    source->impression.Add(this, &InterstitialAd::OnImpression);
    source->failedToLoad.Add(this, &InterstitialAd::OnFailedToLoad);
    source->failedToShow.Add(this, &InterstitialAd::OnFailedToShow);
  } else {
    source->shown.Remove(this, &InterstitialAd::OnShown);
    source->closed.Remove(this, &InterstitialAd::OnClosed);
    source->clicked.Remove(this, &InterstitialAd::OnClicked);
    source->impression.Remove(this, &InterstitialAd::OnImpression);
    source->failedToLoad.Remove(this, &InterstitialAd::OnFailedToLoad);
    source->failedToShow.Remove(this, &InterstitialAd::OnFailedToShow);
  }
}

void InterstitialAd::OnShown() { AdReports::Shown(placeName); }
void InterstitialAd::OnClosed() { AdReports::Closed(); }

void InterstitialAd::OnImpression(const engine::services::AdImpressionData& data) {
  AdIntervalCounter::NotifyAdShown();
  AdReports::ShownEvent(placeName, TypeName);
  AdImpressionRevenue::Report(&data, engine::services::AdType::Interstitial, placeName);
}

void InterstitialAd::OnFailedToLoad(const std::string& error) { AdReports::Failed(placeName, TypeName, "load", error); }
void InterstitialAd::OnFailedToShow(const std::string& error) { AdReports::Failed(placeName, TypeName, "show", error); }

}  // namespace AdWrappers
