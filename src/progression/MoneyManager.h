#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "progression/RewardedAd.h"

namespace AdWrappers {

/// Holds the money offer's rewarded ad for the menu's buttons.
class MoneyManager : public engine::MonoBehaviour {
 public:
  engine::Ref<RewardedAd> rewardedAd;

  /// The last one created, or null.
  static MoneyManager* Instance();

  void Awake() override;
};

}  // namespace AdWrappers
