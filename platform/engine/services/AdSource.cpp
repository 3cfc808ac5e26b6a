/*
 * Plays one ad at a time from its outcome: Present raises a failure and stops, or starts a showing
 * that Update ends on real time and CloseNow ends early without a reward.
 */
#include "engine/services/AdSource.h"

#include "engine/core/Time.h"

namespace engine::services {

std::string AdNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Unknown: return "Unknown";
    case AdNetwork::Exchange: return "Exchange";
    case AdNetwork::Partner: return "Partner";
    case AdNetwork::HouseAds: return "HouseAds";
  }
  return "Unknown";
}

void AdSource::Present() {
  // Counted first, so failures and calls made while an ad is showing count too.
  ++presents_;
  if (showing_) return;
  if (outcome.kind == AdOutcome::Kind::FailToLoad) {
    failedToLoad.Raise(outcome.error);
    return;
  }
  if (outcome.kind == AdOutcome::Kind::FailToShow) {
    failedToShow.Raise(outcome.error);
    return;
  }
  showing_ = true;
  endsAt_ = Time::realtimeSinceStartupAsDouble() + outcome.watchSeconds;
  record_ = outcome.impression;
  shown.Raise();
  impression.Raise(record_);
  if (outcome.clicked) clicked.Raise();
}

void AdSource::Update() {
  if (showing_ && Time::realtimeSinceStartupAsDouble() >= endsAt_) Finish(outcome.rewarded);
}

void AdSource::CloseNow() {
  if (showing_) Finish(false);
}

void AdSource::Finish(bool rewardDue) {
  // Cleared before the events, so a listener of closed can present the next ad at once.
  showing_ = false;
  if (rewardDue) Reward();
  closed.Raise();
}

}  // namespace engine::services
