/*
 * Reads and writes the balance, crash count and car ownership directly in the encrypted
 * preferences, with no cached copy. Calls that take an index first turn it into a catalogue row,
 * because ownership is stored by template name and so does not depend on the row order. Without a
 * catalogue, ownership queries answer false or an empty list, while unlocking and locking log an
 * error and change nothing.
 */
#include "account/OldApi.h"

#include "account/PlayerCars.h"
#include "community/Nickname.h"
#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Saturating.h"

namespace {

constexpr engine::LogCategory kLog{"OldApi"};

// A missing catalogue is logged just like a bad index. The returned row points into the catalogue,
// so the caller must keep its shared pointer while using the row.
const PlayerCars::Cars* CheckedRow(const PlayerCars* catalogue, int index, const char* operation) {
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  if (!row) {
    kLog.Error(std::string(operation) + " of car " + std::to_string(index) +
               ", which is not in the catalogue.");
  }
  return row;
}

}  // namespace

int OldApi::GetCurrency() { return engine::EncryptedPrefs::GetInt(CurrencyKey, DefaultCurrency); }

// A negative count takes money away, and the balance may go below zero. On a new install, adding
// 100 stores 5100.
void OldApi::AddCurrency(int count) {
  engine::EncryptedPrefs::SetInt(CurrencyKey, engine::SaturatingAdd(GetCurrency(), count));
}

int OldApi::CrashCount() { return engine::EncryptedPrefs::GetInt(CrashCountKey, 0); }

void OldApi::AddCrashCount() { engine::EncryptedPrefs::SetInt(CrashCountKey, engine::SaturatingAdd(CrashCount(), 1)); }

std::string OldApi::OwnedKey(std::string_view playerCar) { return std::string(playerCar) + "Owned"; }

bool OldApi::OwnedVehicle(int index) {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  return row && engine::EncryptedPrefs::HasKey(OwnedKey(row->playerCar));
}

bool OldApi::OwnedVehicle(std::string_view name) {
  auto catalogue = PlayerCars::Instance();
  return catalogue && OwnedVehicle(catalogue->IndexOf(name));
}

std::vector<int> OldApi::UnlockedVehicles() {
  std::vector<int> owned;
  auto catalogue = PlayerCars::Instance();
  if (!catalogue) return owned;
  for (int i = 0; i < catalogue->Count(); ++i) {
    if (engine::EncryptedPrefs::HasKey(OwnedKey(catalogue->Row(i)->playerCar))) owned.push_back(i);
  }
  return owned;
}

void OldApi::UnlockVehice(int index) {
  auto catalogue = PlayerCars::Instance();
  if (const auto* row = CheckedRow(catalogue.get(), index, "Unlock")) {
    engine::EncryptedPrefs::SetInt(OwnedKey(row->playerCar), 1);
  }
}

void OldApi::LockVehice(int index) {
  auto catalogue = PlayerCars::Instance();
  if (const auto* row = CheckedRow(catalogue.get(), index, "Lock")) {
    // The key is deleted rather than set to 0, because a car counts as owned as long as its key
    // exists.
    engine::EncryptedPrefs::DeleteKey(OwnedKey(row->playerCar));
  }
}

std::string OldApi::GetNickname() { return Moderation::Nickname::Saved(); }
