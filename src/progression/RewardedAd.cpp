/*
 * Connects a rewarded ad source to the ad reports and decides whether an earned reward counts.
 * Awake subscribes to the source, OnShown notes the start time, and OnRewardEarned measures from
 * it before raising OnReward. Impressions and failures are only reported.
 */
#include "progression/RewardedAd.h"

#include "engine/core/GameObject.h"
#include "engine/data/JsonUtility.h"
#include "engine/services/DeviceClock.h"
#include "progression/AdImpressionRevenue.h"
#include "progression/AdReports.h"
#include "progression/Tally.h"

namespace AdWrappers {

void RewardedAd::Awake() {
  // Despite its name, the field holds the rewarded source, taken from this object or added to it.
  _interstitial = gameObject()->GetComponent<engine::services::RewardedAdSource>();
  if (!_interstitial) _interstitial = gameObject()->AddComponent<engine::services::RewardedAdSource>();
  Subscribe(true);
}

void RewardedAd::OnDestroy() { Subscribe(false); }

void RewardedAd::Present() {
  if (_interstitial) _interstitial->Present();
}

void RewardedAd::Subscribe(bool add) {
  auto* source = _interstitial.get();
  if (!source) return;
  FollowAdEvents(this, source, add);
  // The reward event is handled here, apart from the shared ad events, and must be removed with
  // the same object and method that were added.
  if (add)
    source->rewardEarned.Add(this, &RewardedAd::OnRewardEarned);
  else
    source->rewardEarned.Remove(this, &RewardedAd::OnRewardEarned);
}

void RewardedAd::OnShown() {
  AdReports::Shown(placeName);
  // This start time is what the reward check measures against, so it has to be set for each
  // showing.
  _adStart = engine::services::DeviceClock::NowLocalSeconds();
}

void RewardedAd::OnClosed() { AdReports::Closed(); }

// Rewarded impressions leave the interstitial counters alone.
void RewardedAd::OnImpression(const engine::services::AdImpressionData& data) {
  AdReports::ShownEvent(placeName, TypeName);
  AdImpressionRevenue::Report(&data, engine::services::AdType::Rewarded, placeName);
}

void RewardedAd::OnFailedToLoad(const std::string& error) { AdReports::Failed(placeName, TypeName, "load", error); }
void RewardedAd::OnFailedToShow(const std::string& error) { AdReports::Failed(placeName, TypeName, "show", error); }

void RewardedAd::OnRewardEarned() {
  // Subtracting as doubles first keeps fractions of a second that a large clock value would lose
  // as a float.
  const float watched = static_cast<float>(engine::services::DeviceClock::NowLocalSeconds() - _adStart);
  const bool granted = watched > MinWatchSeconds;
  if (granted) OnReward.Raise();
  // The event is sent either way: a reward after 0.1 seconds raises nothing but is still reported
  // with granted false.
  Tally::Send("Ad Reward", engine::JsonUtility::ToJson(AdRewardInfo{placeName, granted, watched}));
}

}  // namespace AdWrappers
