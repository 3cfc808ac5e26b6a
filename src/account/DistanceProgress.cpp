/*
 * Keeps the running total in memory, loads it on first use and writes it back after each change.
 * AddKm loads before adding, because otherwise the run would be added to zero and overwrite the
 * stored total. A very small stored total may be raised to an estimate from the cars owned; that
 * happens without an event, since OnTotalChanged is raised by AddKm alone.
 */
#include "account/DistanceProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "account/OldApi.h"
#include "account/PlayerCars.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"

namespace {

// Totals below this predate the counter and may be estimated from the cars bought.
constexpr float kLegacyThreshold = 100;
constexpr float kLegacyMoneyPerKm = 257;
constexpr float kLegacyFactor = 0.6f;

float totalMeters = 0;
bool loaded = false;
const bool registered = engine::OnReset([] {
  totalMeters = 0;
  loaded = false;
});

}  // namespace

engine::StaticEvent<> DistanceProgress::OnTotalChanged;

float DistanceProgress::TotalKm() {
  EnsureLoaded();
  return totalMeters / 1000.0f;
}

void DistanceProgress::AddKm(float km) {
  // The negated test also turns away NaN, which a plain km <= 0 check would let through.
  if (!(km > 0)) return;
  EnsureLoaded();
  totalMeters = std::min(totalMeters + km * 1000.0f, MaxMeters);
  Write();
  OnTotalChanged.Raise();
}

bool DistanceProgress::IsImperial() { return engine::PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0) == 1; }

void DistanceProgress::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  totalMeters = static_cast<float>(engine::EncryptedPrefs::GetInt(Key, 0));
  if (totalMeters < kLegacyThreshold) EstimateFromLegacy();
}

// Owned cars worth 257000 give 257000 / 257 * 0.6 = 600 km, stored as 600000 m. The estimate can
// raise the total but never lower it.
void DistanceProgress::EstimateFromLegacy() {
  // Summed in 64 bits so that many high prices cannot overflow.
  int64_t money = 0;
  if (auto catalogue = PlayerCars::Instance())
    for (int i = 0; i < catalogue->Count(); ++i) {
      const auto& row = catalogue->cars[static_cast<size_t>(i)];
      if (!row.unlocked && row.price > 0 && OldApi::OwnedVehicle(i)) money += row.price;
    }
  if (money <= 0) return;
  float estimate = std::min(static_cast<float>(money) / kLegacyMoneyPerKm * kLegacyFactor * 1000.0f, MaxMeters);
  if (totalMeters >= estimate) return;
  totalMeters = estimate;
  Write();
  engine::Debug::Log(engine::Format("Distance estimated from {0} $ earned before the counter: {1:F1} km.", money,
                                    totalMeters / 1000.0f));
}

void DistanceProgress::Write() {
  // The cap keeps the rounded value inside an int.
  engine::EncryptedPrefs::SetInt(Key, static_cast<int>(std::nearbyint(std::clamp(totalMeters, 0.0f, MaxMeters))));
  engine::EncryptedPrefs::Save();
}
