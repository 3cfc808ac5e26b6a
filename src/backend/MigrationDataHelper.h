#pragma once

#include <string_view>

#include "backend/TuningData.h"

/// Reads and writes a car's stored tuning record under a plain-preference key.
class MigrationDataHelper {
 public:
  /// The record stored under the key; an empty record when there is none. A stored text that is
  /// not a valid record throws std::runtime_error.
  static TuningData Load(std::string_view key);
  /// Stores the record's stored form under the key; keeps the old entry if enciphering fails.
  static void Save(std::string_view key, const TuningData& data);
};
