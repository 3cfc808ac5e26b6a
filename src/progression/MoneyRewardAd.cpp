/*
 * Starts the account's ad reward without waiting for its result; the player manager must already
 * exist.
 */
#include "progression/MoneyRewardAd.h"

#include "account/PlayerManager.h"

namespace AdWrappers {

void MoneyRewardAd::Reward() { PlayerManager::Instance()->AdReward().Forget(); }

}  // namespace AdWrappers
