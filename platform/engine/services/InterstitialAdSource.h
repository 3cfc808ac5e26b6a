#pragma once

#include "engine/services/AdSource.h"

namespace engine::services {

/// The ads SDK's interstitial component of a placement.
class InterstitialAdSource : public AdSource {};

}  // namespace engine::services
