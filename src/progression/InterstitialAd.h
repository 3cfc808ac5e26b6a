#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/InterstitialAdSource.h"

namespace AdWrappers {

/// Sits next to the SDK's interstitial of a placement: mutes the game while it shows, restarts
/// the interval counters at its impression and reports it.
class InterstitialAd : public engine::MonoBehaviour {
 public:
  static constexpr const char* TypeName = "Interstitial";

  std::string placeName = "Default";

  void Awake() override;
  void OnDestroy() override;

  void OnShown();
  void OnClosed();
  void OnClicked() {}
  void OnImpression(const engine::services::AdImpressionData& data);
  void OnFailedToLoad(const std::string& error);
  void OnFailedToShow(const std::string& error);

 private:
  void Subscribe(bool add);

  engine::Ref<engine::services::InterstitialAdSource> _interstitial;
};

}  // namespace AdWrappers
