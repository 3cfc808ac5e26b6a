// Feeds arbitrary text to the readers of records the game stores or receives as JSON: the
// moderation records, the backend's answers and requests, the migration record, the haptics
// settings with their effect overrides, and an enciphered preference value.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "backend/ApiRecords.h"
#include "community/BlockList.h"
#include "community/ReceivedReports.h"
#include "community/SentReports.h"
#include "engine/core/Debug.h"
#include "engine/data/DataPaths.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "haptics/HapticsSettings.h"

namespace {

template <class T>
void Read(std::string_view text) {
  try {
    auto record = engine::JsonUtility::FromJson<T>(text);
    if (record) (void)engine::JsonUtility::ToJson(*record);
  } catch (const engine::JsonError&) {
    // Malformed: the callers start from an empty record.
  }
}

bool Setup() {
  engine::Debug::SilenceSink();
  auto dir = std::filesystem::temp_directory_path() / "moonlane-fuzz-records";
  std::filesystem::create_directories(dir);
  engine::DataPaths::SetDataDir(dir);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  Read<Moderation::ReceivedReports::Data>(text);
  Read<Moderation::BlockList::Data>(text);
  Read<Moderation::SentReports::Data>(text);
  Read<AuthResponse>(text);
  Read<PlayerDataResponse>(text);
  Read<MigrationData>(text);
  Read<UpdateTuningRequest>(text);
  try {
    if (auto settings = engine::JsonUtility::FromJson<Corvane::HapticsSettings>(text)) settings->AdoptStored();
  } catch (const engine::JsonError&) {
    // Unreadable: the game plays the built-in effects.
  }

  // A stored value that was tampered with or damaged reads as the default.
  engine::PlayerPrefs::SetString("EncryptedPrefs:fuzz", text);
  (void)engine::EncryptedPrefs::GetString("fuzz", "default");
  (void)engine::EncryptedPrefs::GetInt("fuzz", 7);
  return 0;
}
