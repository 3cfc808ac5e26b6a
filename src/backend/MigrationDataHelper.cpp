/*
 * Joins the tuning store to the plain preferences: Load turns the store's three-way read status
 * into a record, an empty record or an exception, and Save writes only when a stored form could be
 * made.
 */
#include "backend/MigrationDataHelper.h"

#include <stdexcept>
#include <string>

#include "backend/TuningDataStore.h"
#include "engine/data/PlayerPrefs.h"

TuningData MigrationDataHelper::Load(std::string_view key) {
  std::string stored = engine::PlayerPrefs::GetString(key);
  TuningDataRead read = TuningDataStore::Read(stored);
  switch (read.status) {
    case TuningDataRead::Status::Record:
      return std::move(read.data);
    case TuningDataRead::Status::NoRecord:
      return TuningData{};
    // Leaves the switch for the throw below, so an unreadable text is not taken for an empty
    // record.
    case TuningDataRead::Status::Error:
      break;
  }
  throw std::runtime_error("Stored tuning under " + std::string(key) + " is unreadable: " + read.error);
}

void MigrationDataHelper::Save(std::string_view key, const TuningData& data) {
  if (auto stored = TuningDataStore::Write(data)) engine::PlayerPrefs::SetString(key, *stored);
}
