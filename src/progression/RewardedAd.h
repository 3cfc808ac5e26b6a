#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedAdSource.h"

namespace AdWrappers {

/// Sits next to the SDK's rewarded ad of a placement: mutes the game while it shows, reports it
/// and forwards a granted reward to OnReward.
class RewardedAd : public engine::MonoBehaviour {
 public:
  static constexpr const char* TypeName = "Rewarded";
  /// A reward sooner than this after the ad appeared was not watched.
  static constexpr float MinWatchSeconds = 0.2f;

  std::string placeName = "Default";
  engine::Event<> OnReward;

  void Present();

  void Awake() override;
  void OnDestroy() override;

  void OnShown();
  void OnClosed();
  void OnClicked() {}
  void OnImpression(const engine::services::AdImpressionData& data);
  void OnFailedToLoad(const std::string& error);
  void OnFailedToShow(const std::string& error);
  void OnRewardEarned();

 private:
  void Subscribe(bool add);

  engine::Ref<engine::services::RewardedAdSource> _interstitial;
  double _adStart = 0;
};

}  // namespace AdWrappers
