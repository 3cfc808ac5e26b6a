#pragma once

#include <optional>
#include <string_view>

#include "backend/TuningData.h"

/// Writes and reads a car's stored tuning record in the plain preferences.
class DataHelper {
 public:
  static void Save(std::string_view key, const TuningData& data);
  /// The record under the key; a record without entries for an empty or missing text; nothing
  /// (and the failing step logged as an error) when the text cannot be decoded.
  static std::optional<TuningData> Load(std::string_view key);
};
