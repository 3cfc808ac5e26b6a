/*
 * Uploads the device's account to an empty backend account and remembers in an encrypted flag that
 * this is settled. MigrateIfNeeded checks the flag, then the backend's money and cars, and sends
 * what CollectLocalData gathers only when both are empty. Each car's tuning is found by going from
 * catalogue row to template name, to save name, to preference key. A failed request leaves the
 * flag unset, so a later call tries again.
 */
#include "backend/MigrationManager.h"

#include <array>
#include <utility>

#include "account/OldApi.h"
#include "account/PlayerCars.h"
#include "backend/MigrationDataHelper.h"
#include "backend/Server.h"
#include "community/Nickname.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"

namespace {

// Template name of a catalogue row to the name its tuning record was saved under on the device.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kSaveNames{{
    {"Camry", "CAMRY75"},     {"ChargSRT", "ChargSRT"},   {"CHIRR", "CHIRR"},
    {"GolfR2025", "GolfR25"}, {"Infiniti", "Infiniti"},   {"IS24", "IS24"},
    {"Lyasyang", "LI9"},      {"M4_F82", "M4F82"},        {"M5_E60", "M5E60"},
    {"M5_F90", "M5F90DOREST"}, {"M5_F90_REST", "M5F90REST"}, {"M5_G90", "M5G90"},
    {"MB_E63", "MBW213"},     {"MB_w140", "MBW140"},      {"MB_w222", "MBW222"},
    {"MB_w204", "MBW204"},    {"NSN400Z", "NSN400Z"},     {"Rols", "RolsD"},
    {"RS7", "AUDIRS7"},       {"TurboS911", "TurboS911"}, {"VESTA", "VESTA"},
}};

}  // namespace

MigrationManager* MigrationManager::Instance() { return engine::KeptSlot<MigrationManager>::Instance("MigrationManager"); }

void MigrationManager::Awake() { engine::KeptSlot<MigrationManager>::Claim(this); }

void MigrationManager::OnDestroy() { engine::KeptSlot<MigrationManager>::Release(this); }

engine::AsyncTask<void> MigrationManager::MigrateIfNeeded() {
  if (engine::EncryptedPrefs::GetInt(MigratedKey, 0) == 1) {
    engine::Debug::Log("Data already migrated.");
    co_return;
  }
  ApiClient& client = Server::Instance().ApiClient();
  auto backend = co_await client.GetPlayerDataFull();
  // A missing answer is not read as an empty account: nothing is uploaded and the flag stays
  // unset.
  if (!backend) {
    engine::Debug::LogError("Failed to get player data for migration check.");
    co_return;
  }
  bool ownsCar = false;
  // Being listed is not enough: with zero money, an account whose cars all have isOwned false
  // still counts as empty.
  for (const auto& car : backend->cars) ownsCar = ownsCar || car.isOwned;
  if (backend->money == 0 && !ownsCar) {
    // The argument is built before the request starts, so an unreadable tuning record throws here
    // with nothing sent.
    RequestResponse answer = co_await client.MigrateData(CollectLocalData());
    if (answer.success) {
      engine::EncryptedPrefs::SetInt(MigratedKey, 1);
      engine::Debug::Log("Migration successful.");
    } else {
      engine::Debug::LogError("Migration failed.");
    }
    co_return;
  }
  engine::Debug::Log("Account already has data, skipping migration to avoid overwrite.");
  // A filled account settles the matter too; later calls end at the first check without asking the
  // backend.
  engine::EncryptedPrefs::SetInt(MigratedKey, 1);
}

MigrationData MigrationManager::CollectLocalData() {
  MigrationData data;
  data.money = OldApi::GetCurrency();
  data.nickname = Moderation::Nickname::Saved();
  auto catalogue = PlayerCars::Instance();
  for (int index : OldApi::UnlockedVehicles()) {
    const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
    // Without a catalogue row there is no template name to send, so the car is left out; with no
    // catalogue at all the list stays empty while the other values are still collected.
    if (!row) continue;
    data.cars.push_back(MigrationCarInfo{row->playerCar, LocalTuningJson(index)});
  }
  data.crashCount = OldApi::CrashCount();
  return data;
}

std::string MigrationManager::LocalTuningJson(int carIndex) {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(carIndex) : nullptr;
  if (!row) return "{}";
  std::string_view saveName = SaveName(row->playerCar);
  if (saveName.empty()) return "{}";
  // For template "M5_F90" the save name is "M5F90DOREST", which gives the key
  // "M5F90DOREST_tuning".
  std::string key = std::string(saveName) + "_tuning";
  if (!engine::PlayerPrefs::HasKey(key)) return "{}";
  return MigrationDataHelper::Load(key).ToJson();
}

std::string_view MigrationManager::SaveName(std::string_view templateName) {
  // The match is exact and case-sensitive: "MB_w140" gives "MBW140", while "MB_W140" gives an
  // empty view. The views point at string literals, so they stay valid after the return.
  for (const auto& [name, saveName] : kSaveNames)
    if (name == templateName) return saveName;
  return {};
}
