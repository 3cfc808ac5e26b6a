#pragma once

#include <any>
#include <vector>

class ITuner;

namespace TuningShop {

/// One price per tuner of the shown car, each against the tuner's value when the car was shown.
class PriceManager {
 public:
  PriceManager() = default;
  /// Every price 0, each snapshot holder taken now.
  explicit PriceManager(const std::vector<ITuner*>& tuners);

  /// Sets the price of the entries of that very tuner.
  void SetTunerPrice(const ITuner* tuner, int price);
  /// The snapshot holder of the tuner; empty when it has no entry.
  std::any GetHolder(const ITuner* tuner) const;
  /// Sum of the entries (saturating).
  int Price() const;

 private:
  struct TunerPrice {
    const ITuner* tuner;
    int price;
    std::any holder;
  };
  std::vector<TunerPrice> _tunerPrices;
};

}  // namespace TuningShop
