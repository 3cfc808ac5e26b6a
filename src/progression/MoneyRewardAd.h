#pragma once

#include "engine/core/MonoBehaviour.h"

namespace AdWrappers {

/// Pays the account's ad reward; the money offer's rewarded ad calls it on a granted reward.
class MoneyRewardAd : public engine::MonoBehaviour {
 public:
  void Reward();
};

}  // namespace AdWrappers
