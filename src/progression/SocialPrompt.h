#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/localization/LocalizedPhrase.h"

/// Offers pending social-link rewards when its scene starts and when the app regains focus,
/// and otherwise invites to one community page at a distance milestone.
class SocialPrompt : public engine::MonoBehaviour {
 public:
  engine::LocalizedPhrase title, tikTokText, telegramText, no, open, rewardTitle, claim;
  std::string tikTokUrl;
  std::string telegramUrl;
  bool rewardQueued = false;

  void Start() override;
  void OnApplicationFocus(bool focused) override;

  /// True when a reward popup is (or already was) queued.
  bool OfferReward();
  void Suggest();
};
