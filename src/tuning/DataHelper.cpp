/*
 * Moves a tuning record between the preferences and its stored text, leaving the conversion to
 * TuningDataStore.
 */
#include "tuning/DataHelper.h"

#include "backend/TuningDataStore.h"
#include "engine/core/Debug.h"
#include "engine/data/PlayerPrefs.h"

void DataHelper::Save(std::string_view key, const TuningData& data) {
  // A failed encipher keeps the entry that is there rather than storing an empty one.
  if (auto stored = TuningDataStore::Write(data)) engine::PlayerPrefs::SetString(key, *stored);
}

// Callers must tell the two empty-looking results apart: a record without entries means nothing
// was stored, while nullopt means text is there but unreadable, and saving over it would replace
// that text.
std::optional<TuningData> DataHelper::Load(std::string_view key) {
  TuningDataRead read = TuningDataStore::Read(engine::PlayerPrefs::GetString(key));
  switch (read.status) {
    case TuningDataRead::Status::Record:
      return std::move(read.data);
    case TuningDataRead::Status::NoRecord:
      return TuningData();
    case TuningDataRead::Status::Error:
      break;
  }
  engine::Debug::LogError("Stored tuning " + std::string(key) + " cannot be read: " + read.error);
  return std::nullopt;
}
