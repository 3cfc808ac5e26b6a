#pragma once

#include "engine/services/AdSource.h"

namespace engine::services {

/// The ads SDK's rewarded component of a placement: it also raises the reward when earned.
class RewardedAdSource : public AdSource {
 public:
  Event<> rewardEarned;

 protected:
  void Reward() override { rewardEarned.Raise(); }
};

}  // namespace engine::services
