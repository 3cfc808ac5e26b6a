/*
 * Keeps a price and a starting holder for each tuner, found by pointer identity, and sums the
 * prices.
 */
#include "tuning/PriceManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tuning/ITuner.h"

namespace TuningShop {

// Holders are taken here once; later changes to a tuner do not reach its entry.
PriceManager::PriceManager(const std::vector<ITuner*>& tuners) {
  for (ITuner* tuner : tuners) _tunerPrices.push_back({tuner, 0, tuner->GetHolder()});
}

void PriceManager::SetTunerPrice(const ITuner* tuner, int price) {
  for (auto& entry : _tunerPrices)
    if (entry.tuner == tuner) entry.price = price;
}

std::any PriceManager::GetHolder(const ITuner* tuner) const {
  for (const auto& entry : _tunerPrices)
    if (entry.tuner == tuner) return entry.holder;
  return {};
}

int PriceManager::Price() const {
  // Summed in 64 bits, so two prices of 2,000,000,000 give 2,147,483,647 instead of overflowing.
  std::int64_t total = 0;
  for (const auto& entry : _tunerPrices) total += entry.price;
  return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace TuningShop
