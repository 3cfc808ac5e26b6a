#pragma once

#include <string>

namespace engine::services {

enum class AdPriceAccuracy { Floor, Bid, Undisclosed };
/// The demand source that filled an ad.
enum class AdNetwork { Unknown, Exchange, Partner, HouseAds };

/// What the ads SDK knows of one shown ad.
struct AdImpressionData {
  double revenue = 0;
  AdPriceAccuracy priceAccuracy = AdPriceAccuracy::Floor;
  AdNetwork network = AdNetwork::Unknown;
  std::string sourceUnitId;
};

std::string AdNetworkName(AdNetwork network);

/// How the next presented ad of a source ends; a test or the program sets it.
struct AdOutcome {
  enum class Kind { Watched, FailToLoad, FailToShow };
  Kind kind = Kind::Watched;
  /// Seconds of real time between shown and the end (reward, then closed).
  float watchSeconds = 5;
  /// Rewarded ads only: whether the SDK grants the reward before closing.
  bool rewarded = true;
  bool clicked = false;
  std::string error;
  AdImpressionData impression;
};

}  // namespace engine::services
